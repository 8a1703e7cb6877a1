// fcsim on a real X11 display, played like a person: xdotool clicks and double
// clicks on its window win a deal, and --games 1 ends the program after it with
// the deal in the results file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "SolverPlay.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ChildProcess;
using testsupport::commandOutput;

TEST(X11Play, APersonsClicksWinADealAndGamesEndsTheProgram) {
  ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is not installed (scripts/install-deps)";
  const auto moves = simtest::solveDeal(1);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board: missing, or a line in wording the test does not know";
  const fs::path dir = fs::temp_directory_path() / ("simgame_x11_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string results = (dir / "results.jsonl").string();
  ChildProcess fcsim({std::string(MIVEX_BINARY_DIR) + "/bin/fcsim", "--deal", "1", "--games", "1", "--results", results});
  ASSERT_TRUE(fcsim.started());
  const std::string window = commandOutput("xdotool search --sync --onlyvisible --name '^FreeCell Table$' | head -1");
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // A shadow of the game takes the same clicks first, to aim at the cards as they
  // will lie; the clicks then go to the window in one run of xdotool.
  sim::Options o;
  o.dealsGiven = true;
  o.firstDeal = o.lastDeal = 1;
  sim::Session shadow(o);
  std::string script;
  sim::Point last{-100, -100};
  auto click = [&](sim::Point p, bool dbl) {
    // Once the deal is won the program ends: the last click (on the foundation)
    // has no window left to go to.
    if (shadow.screen() == sim::Screen::Won) return;
    // Two single clicks close together would make a double click: let time pass.
    if (std::abs(p.x - last.x) < 8 && std::abs(p.y - last.y) < 8) script += " sleep 0.5";
    script += " mousemove --window " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
              " sleep 0.02 click " + (dbl ? "--repeat 2 --delay 60 1" : "1");
    shadow.press(p.x, p.y, 0);
    if (dbl) shadow.doublePress(p.x, p.y, 0);
    last = p;
  };
  click(sim::buttonRect(sim::Button::WelcomeIcon).centre(), false);
  click(sim::buttonRect(sim::Button::ReadyDeal).centre(), false);
  ASSERT_EQ(shadow.screen(), sim::Screen::Table);
  ASSERT_EQ(simtest::playMoves(shadow, moves, click), -1);
  ASSERT_EQ(shadow.screen(), sim::Screen::Won);
  ASSERT_EQ(std::system(("xdotool" + script).c_str()), 0);

  int status = -1;
  ASSERT_TRUE(fcsim.ended(20, status)) << "fcsim still runs after its one game";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(results);
  std::string line, more;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_FALSE(std::getline(in, more));
  EXPECT_EQ(line.rfind("{\"deal\": 1, \"won\": true, \"moves\": " + std::to_string(moves.size()) + ",", 0), 0u)
      << line;
  fs::remove_all(dir);
}

}  // namespace
