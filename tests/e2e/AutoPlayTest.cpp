// The whole assistant against the stand-in table on a real X display, as a user
// runs it: the table program and the assistant are separate processes, AutoPlay
// is pressed with a synthesised click, and the games the table records in its
// results file are checked.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;

// Two deals that the solver finishes within its iteration cap.
constexpr int kFirstDeal = 13;
constexpr int kLastDeal = 14;
constexpr int kGames = 2;
constexpr int kSecondsForAllGames = 480;

// Where the dialog lays its AutoPlay button out, in client pixels (104 x 32).
constexpr int kAutoPlayX = 117;
constexpr int kAutoPlayY = 239;

struct GameResult {
  int deal = 0;
  bool won = false;
};

std::vector<GameResult> readResults(const fs::path& file) {
  std::vector<GameResult> results;
  std::ifstream in(file);
  const std::regex dealField("\"deal\": *([0-9]+)");
  const std::regex wonField("\"won\": *(true|false)");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch deal, won;
    if (std::regex_search(line, deal, dealField) && std::regex_search(line, won, wonField))
      results.push_back({std::stoi(deal[1]), won[1] == "true"});
  }
  return results;
}

// The id of the first visible window whose title matches, waiting up to 20 s.
std::string waitForWindow(const std::string& titlePattern) {
  return commandOutput("timeout 20 xdotool search --sync --onlyvisible --name '" + titlePattern +
                       "' 2>/dev/null | head -n 1");
}

class AutoPlayEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (commandOutput("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The assistant keeps its settings beside its executable: a private copy gets
    // its own settings file with the fastest pace.
    fs::copy_file(fs::path(MIVEX_BINARY_DIR) / "bin" / "mivex", dir / "mivex");
    std::ofstream ini(dir / "Zelkor.ini");
    ini << "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
           "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Zelkor.wav\n";
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  void keepScreenshot(const std::string& name) {
    const fs::path shots = fs::path(MIVEX_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    commandOutput("import -window root '" + (shots / name).string() + "' 2>/dev/null");
  }

  fs::path dir;
};

TEST_F(AutoPlayEndToEnd, PlaysAndWinsDealsOneAfterAnother) {
  const fs::path results = dir / "results.jsonl";
  ChildProcess table({(fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string(), "--deals",
                      std::to_string(kFirstDeal) + "-" + std::to_string(kLastDeal), "--games",
                      std::to_string(kGames), "--results", results.string()});
  ASSERT_TRUE(table.started());
  const std::string tableWindow = waitForWindow("^FreeCell Table$");
  ASSERT_FALSE(tableWindow.empty()) << "the table's window did not appear";

  ChildProcess assistant({(dir / "mivex").string()});
  ASSERT_TRUE(assistant.started());
  const std::string dialog = waitForWindow("^Freecell Mivex");
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";

  // Side by side, as a user places them: the dialog stays on top and must not
  // cover the game it reads.
  commandOutput("xdotool windowmove " + tableWindow + " 10 30");
  commandOutput("xdotool windowmove " + dialog + " 900 30");
  commandOutput("xdotool windowactivate --sync " + tableWindow + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::seconds(2));

  commandOutput("xdotool mousemove --window " + dialog + " " + std::to_string(kAutoPlayX + 52) + " " +
                std::to_string(kAutoPlayY + 16) + " click 1");

  // The table program ends by itself after its last game.
  int status = 0;
  const bool tableEnded = table.ended(kSecondsForAllGames, status);
  keepScreenshot("e2e-autoplay.png");
  ASSERT_TRUE(tableEnded) << "the games did not end in " << kSecondsForAllGames << " s; played so far: "
                          << readResults(results).size();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(assistant.running()) << "the assistant ended during the run";

  const auto games = readResults(results);
  ASSERT_EQ(games.size(), static_cast<std::size_t>(kGames));
  for (int i = 0; i < kGames; ++i) {
    EXPECT_EQ(games[i].deal, kFirstDeal + i);
    EXPECT_TRUE(games[i].won) << "deal " << games[i].deal << " was lost";
  }
}

}  // namespace
