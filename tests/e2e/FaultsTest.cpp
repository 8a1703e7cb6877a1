// Faults while the assistant plays the stand-in table on a real X display: the
// table window is closed, minimised, moved, resized or covered, loses the
// foreground, or its program is killed and started again. A decoy window lies behind the table
// and covers the screen around it; every button press it records is a click that
// missed the game. After each fault the assistant must still run, must not have
// clicked the decoy, and must play on once the game is back (the table records
// new card moves). Last, the X server the assistant talks to goes away: it must end
// by itself with a message instead of hanging.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/PixelView.h"
#include "platform/x11/X11TestWindow.h"
#include "tests/e2e/AutoPlayButton.h"
#include "tests/e2e/DialogCounts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/ui/QtTestSupport.h"
#include "ui/SkinLayout.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;
using testsupport::waitUntil;
using testsupport::waitForWindow;

// The table's outer top-left corner, and the decoy's rectangle behind it: the
// table (848 x 600 inside its frame) lies well inside it.
constexpr int kTableX = 40;
constexpr int kTableY = 60;
constexpr int kDecoyWidth = 890;
constexpr int kDecoyHeight = 720;
// How long a fault is left in place while no click may miss the game.
constexpr int kFaultSeconds = 6;
constexpr int kSecondsToPlay = 60;

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One fault: what is done to the table while auto-play runs, and what brings the
// game back. `restore` returns false when the game could not be brought back.
struct Fault {
  const char* name;
  std::function<void(class PlayFaults&)> inject;
  std::function<bool(class PlayFaults&)> restore;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class PlayFaults : public ::testing::TestWithParam<Fault> {
 public:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_faults_" + std::to_string(::getpid()));
    // The start sound is asked for but its file is missing: every case also shows
    // that this stops nothing.
    testsupport::makeFastAssistantCopy(dir, "PlaySoundOnStart2:=1\nSoundFile:=missing-chime.wav\n");
    ASSERT_FALSE(fs::exists(dir / "missing-chime.wav"));

    platform::PixelView grey(kDecoyWidth, kDecoyHeight);
    grey.fill(platform::makeColour(128, 128, 128));
    decoy = std::make_unique<platform::X11TestWindow>("Notes", "Notes", 0, 0, grey);
    ASSERT_TRUE(decoy->isOpen());
    // A small window away from the game, to take the foreground.
    platform::PixelView small(240, 160);
    small.fill(platform::makeColour(40, 90, 160));
    other = std::make_unique<platform::X11TestWindow>("Chat", "Chat", 960, 760, small);
    ASSERT_TRUE(other->isOpen());

    startTable();
    ASSERT_FALSE(tableWindow.empty()) << "the table's window did not appear";
    assistant = std::make_unique<ChildProcess>(std::vector<std::string>{(dir / "mivex").string()});
    ASSERT_TRUE(assistant->started());
    dialog = waitForWindow("^Freecell Mivex");
    ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
    commandOutput("xdotool windowmove " + dialog + " 920 30");
    commandOutput("xdotool windowactivate --sync " + tableWindow + " 2>/dev/null");
    // The button's idle look, with the pointer away from it.
    offLook = e2e::idleAutoPlayLook(dialog);
    ASSERT_TRUE(e2e::pressAutoPlay(dialog, offLook)) << "AutoPlay did not start after three clicks";
    ASSERT_TRUE(tablePlays()) << "the assistant did not play the table";
  }

  void TearDown() override {
    // What the screen showed when a case failed, for the one who reads the log.
    if (HasFailure()) {
      const fs::path shots = fs::path(MIVEX_BINARY_DIR) / "screenshots";
      fs::create_directories(shots);
      commandOutput("import -window root '" + (shots / ("e2e-fault-" + std::string(GetParam().name) + ".png")).string() +
                    "' 2>/dev/null");
    }
    assistant.reset();
    table.reset();
    other.reset();
    decoy.reset();
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Starts the table program on a fixed deal, at its card table, and places it
  // above the decoy.
  void startTable() {
    table = std::make_unique<ChildProcess>(std::vector<std::string>{
        (fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string(), "--start", "table", "--deals", "13-14",
        "--resizable", "--moves", (dir / "moves.jsonl").string()});
    tableWindow = table->started() ? waitForWindow("^FreeCell Table$") : "";
    if (tableWindow.empty()) return;
    commandOutput("xdotool windowmove --sync " + tableWindow + " " + std::to_string(kTableX) + " " +
                  std::to_string(kTableY) + " 2>/dev/null");
    commandOutput("xdotool windowactivate --sync " + tableWindow + " 2>/dev/null");
  }

  // True once the table has recorded a card move it did not have before: a
  // repaint or a hover changes the table's pixels, only play adds a move.
  bool tablePlays() {
    const std::size_t before = movesMade();
    return waitUntil([&] { return movesMade() > before; }, kSecondsToPlay);
  }
  // Lines of the table's moves file, one per card move, across restarts.
  std::size_t movesMade() const {
    std::ifstream in(dir / "moves.jsonl");
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }

  // Button presses that reached the decoy or the other window so far.
  int clicksOnDecoy() {
    int presses = 0;
    for (auto* window : {decoy.get(), other.get()}) {
      window->pump(50);
      for (const auto& e : window->events())
        if (e.kind == platform::X11TestWindow::Event::Kind::ButtonDown) ++presses;
    }
    return presses;
  }

  // Brings a table that auto-play lost back into play, as a user does: the table
  // raised, and AutoPlay pressed again when the run stopped while the game was gone.
  bool playAgainIfStopped() {
    commandOutput("xdotool windowactivate --sync " + tableWindow + " 2>/dev/null");
    if (!e2e::autoPlayShowsIdle(dialog, offLook)) return true;
    std::cout << "[   INFO   ] auto-play stopped while the game was gone\n";
    // On a loaded machine the assistant can look before the window manager has
    // shown the table again, find no game and end the run at once, as it would
    // for a user, who then presses again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!e2e::pressAutoPlay(dialog, offLook)) return false;
      std::this_thread::sleep_for(std::chrono::seconds(3));
      if (!e2e::autoPlayShowsIdle(dialog, offLook)) return true;
    }
    return false;
  }

  fs::path dir;
  std::unique_ptr<platform::X11TestWindow> decoy;
  std::unique_ptr<platform::X11TestWindow> other;
  std::unique_ptr<ChildProcess> table;
  std::unique_ptr<ChildProcess> assistant;
  std::string tableWindow;
  std::string dialog;
  QImage offLook;
};

// The table program ends while auto-play runs, and is started again.
bool restartTable(PlayFaults& t) {
  EXPECT_TRUE(waitUntil([&] { return !t.table->running(); }, 20)) << "the table program did not end";
  t.startTable();
  return !t.tableWindow.empty() && t.playAgainIfStopped();
}

bool playsOnByItself(PlayFaults&) { return true; }

const Fault kFaults[] = {
    {"WindowClosed",
     [](PlayFaults& t) { commandOutput("xdotool windowactivate --sync " + t.tableWindow + " key alt+F4 2>/dev/null"); },
     restartTable},
    {"ProgramKilled",
     [](PlayFaults& t) {
       t.table->endUnchecked();
       ::kill(t.table->pid(), SIGKILL);
     },
     restartTable},
    {"Minimised", [](PlayFaults& t) { commandOutput("xdotool windowminimize --sync " + t.tableWindow); },
     [](PlayFaults& t) { return t.playAgainIfStopped(); }},
    // The game stays on the screen, still clear of the dialog: the assistant must find
    // it and play on by itself.
    {"Moved",
     [](PlayFaults& t) { commandOutput("xdotool windowmove --sync " + t.tableWindow + " 40 300 2>/dev/null"); },
     playsOnByItself},
    {"Covered",
     [](PlayFaults& t) { commandOutput("xdotool windowactivate --sync " + std::to_string(t.decoy->id())); },
     playsOnByItself},
    // The window grows around the page, as a browser window can: the assistant must
    // find the table again in the new rectangle.
    {"Resized",
     [](PlayFaults& t) { commandOutput("xdotool windowsize --sync " + t.tableWindow + " 1000 720 2>/dev/null"); },
     // Nothing to bring back, but the window must really have grown.
     [](PlayFaults& t) {
       return commandOutput("xdotool getwindowgeometry " + t.tableWindow).find("Geometry: 1000x720") !=
              std::string::npos;
     }},
    {"ForegroundLost",
     [](PlayFaults& t) { commandOutput("xdotool windowactivate --sync " + std::to_string(t.other->id())); },
     playsOnByItself},
};

TEST_P(PlayFaults, NoClickMissesTheGameAndPlayResumes) {
  const Fault& fault = GetParam();
  ASSERT_EQ(clicksOnDecoy(), 0) << "a click missed the game before the fault";
  fault.inject(*this);
  std::this_thread::sleep_for(std::chrono::seconds(kFaultSeconds));
  EXPECT_TRUE(assistant->running()) << "the assistant ended during the fault";
  EXPECT_EQ(clicksOnDecoy(), 0) << "a click missed the game during the fault";
  ASSERT_TRUE(fault.restore(*this)) << "the game could not be brought back";
  EXPECT_TRUE(tablePlays()) << "the assistant did not play on when the game came back";
  EXPECT_TRUE(assistant->running()) << "the assistant ended after the fault";
  EXPECT_EQ(clicksOnDecoy(), 0) << "a click missed the game after the fault";
}

INSTANTIATE_TEST_SUITE_P(Faults, PlayFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A private X server for the assistant alone, so that it can be killed under it.
// `display` stays empty when the server did not start.
struct PrivateServer {
  explicit PrivateServer(const fs::path& dir)
      : numberFile(dir / "display"),
        server({"/bin/sh", "-c",
                "exec Xvfb -displayfd 1 -nolisten tcp -screen 0 1280x1024x24 >'" + numberFile.string() +
                    "' 2>/dev/null"},
               testsupport::EndCheck::None) {
    if (!server.started()) return;
    waitUntil([&] { return !fileText(numberFile).empty() || !server.running(); }, 20);
    const std::string number = fileText(numberFile);
    if (!number.empty() && number.find_first_not_of("0123456789\n") == std::string::npos)
      display = ":" + number.substr(0, number.find('\n'));
  }
  // Runs a shell command with this server as its display.
  std::string run(const std::string& command) const { return commandOutput("DISPLAY=" + display + " " + command); }

  fs::path numberFile;
  ChildProcess server;
  std::string display;
};

// Checksum of a window's pixels on the private server.
std::string windowPixels(const PrivateServer& x, const std::string& window) {
  return x.run("import -window " + window + " rgb:- 2>/dev/null | md5sum");
}

TEST(XServerLost, TheAssistantEndsWithAMessageInsteadOfHanging) {
  ASSERT_FALSE(commandOutput("command -v Xvfb").empty()) << "Xvfb is missing (scripts/install-deps)";
  const fs::path dir = fs::temp_directory_path() / ("mivex_xlost_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    PrivateServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "the private X server did not start";
    fs::copy_file(fs::path(MIVEX_BINARY_DIR) / "bin" / "mivex", dir / "mivex");
    std::ofstream(dir / "Zelkor.ini") << "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nMinimizeToTray:=0\n"
                                         "[AUTO-PLAY]\nAlwaysPlayAgain:=1\n[SOUND]\nPlaySoundOnStart2:=0\n";
    const std::string env = "DISPLAY=" + x.display + " ";
    ChildProcess table({"/bin/sh", "-c",
                        env + "exec '" + (fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string() +
                            "' --start table --deals 13-14 2>/dev/null"},
                       testsupport::EndCheck::None);
    const std::string tableWindow = x.run("timeout 20 xdotool search --sync --name '^FreeCell Table$' | head -n 1");
    ASSERT_FALSE(tableWindow.empty()) << "the table's window did not appear";
    x.run("xdotool windowmove " + tableWindow + " 10 30");
    const fs::path errors = dir / "stderr.txt";
    // Both programs lose their display on purpose: the assistant's end is checked below.
    ChildProcess assistant({"/bin/sh", "-c", env + "exec '" + (dir / "mivex").string() + "' 2>'" + errors.string() + "'"},
                           testsupport::EndCheck::None);
    const std::string dialog = x.run("timeout 20 xdotool search --sync --name '^Freecell Mivex' | head -n 1");
    ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
    x.run("xdotool windowmove --sync " + dialog + " 900 30");

    // AutoPlay pressed until the table is played, so that the server goes while
    // the assistant reads and clicks.
    const std::string before = windowPixels(x, tableWindow);
    bool playing = false;
    for (int attempt = 0; attempt < 3 && !playing; ++attempt) {
      const std::string geometry = x.run("xdotool getwindowgeometry " + dialog + " | sed -n 's/.*Geometry: [0-9]*x//p'");
      const std::string width = x.run("xdotool getwindowgeometry " + dialog + " | sed -n 's/.*Geometry: \\([0-9]*\\)x.*/\\1/p'");
      const int skinTop = std::atoi(geometry.c_str()) - ui::layout::kSkinHeight;
      const int skinLeft = (std::atoi(width.c_str()) - ui::layout::kSkinWidth) / 2;
      const int x0 = skinLeft + ui::layout::kAutoPlaySpot.x + ui::layout::kButtonWidth / 2;
      const int y0 = skinTop + ui::layout::kAutoPlaySpot.y + ui::layout::kButtonHeight / 2;
      x.run("xdotool mousemove --window " + dialog + " " + std::to_string(x0) + " " + std::to_string(y0) +
            " click 1 mousemove_relative 0 -40");
      playing = waitUntil([&] { return windowPixels(x, tableWindow) != before; }, 20);
    }
    ASSERT_TRUE(playing) << "the assistant did not play the table";

    ::kill(x.server.pid(), SIGKILL);
    int status = 0;
    ASSERT_TRUE(assistant.ended(15, status)) << "the assistant still runs 15 s after its X server went";
    EXPECT_TRUE(WIFEXITED(status)) << "the assistant ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WIFEXITED(status) ? WEXITSTATUS(status) : 0, 0) << "a lost display was reported as success";
    // Said by the toolkit's connection or by the program's own one, whichever
    // notices first.
    const std::string said = fileText(errors);
    EXPECT_TRUE(said.find("X11 connection broke") != std::string::npos || said.find("X server") != std::string::npos)
        << "the assistant ended without saying that its display went; it said: " << said;
  }
  fs::remove_all(dir);
}

}  // namespace
