// The whole assistant beside the real xpat2 on a real X display, as a user runs them:
// xpat2 with a home folder of its own deals the seed the faces are learnt from, the
// assistant plays it with AutoPlay pressed by a synthesised click (every card home
// by middle-click pairs, since the game plays nothing home by itself), "Always play
// again" deals the next game with the game's own key, and the dialog counts both.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/AutoPlayButton.h"
#include "tests/e2e/DialogCounts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/ui/QtTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;

constexpr int kSecondsForTwoGames = 900;
constexpr const char* kXpat2 = "/usr/games/xpat2";

class Xpat2EndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
    ASSERT_EQ(::access(kXpat2, X_OK), 0) << "xpat2 is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_xpat2_e2e_" + std::to_string(::getpid()));
    testsupport::makeFastAssistantCopy(dir);
    for (const char* sub : {"home", "config", "data"}) fs::create_directories(dir / sub);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  fs::path dir;
};

TEST_F(Xpat2EndToEnd, WinsTheKnownSeedDealsTheNextAndCountsBoth) {
  // The game writes saved games into its home folder: a private one. It logs every
  // finished game under the user's login name and crashes when the session has none
  // (a display started outside a login, as the tests' own): the game's process gets
  // the login of the user running it, as a desktop session gives it.
  const std::string start =
      "[ \"$(cat /proc/self/loginuid)\" != 4294967295 ] || echo \"$(id -u)\" >/proc/self/loginuid || "
      "{ echo 'xpat2 needs a login session, and the login uid cannot be set here' >&2; exit 1; }; "
      "HOME=\"$0\" exec " + std::string(kXpat2) + " -rules fc 1";
  ChildProcess game({"/bin/bash", "-c", start, (dir / "home").string()}, testsupport::EndCheck::None);
  const std::string table = testsupport::waitForWindow("^Free Cell$");
  ASSERT_FALSE(table.empty()) << "xpat2's window did not appear";
  ChildProcess assistant({(dir / "mivex").string()});
  const std::string dialog = testsupport::waitForWindow("^Freecell Mivex");
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  testsupport::placeSideBySide(table, dialog);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(e2e::pressAutoPlay(dialog, e2e::idleAutoPlayLook(dialog))) << "AutoPlay did not start";

  std::optional<e2e::DialogCounts> shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsForTwoGames);
  while (std::chrono::steady_clock::now() < deadline && assistant.running() && game.running()) {
    shown = e2e::readDialogCounts(e2e::captureWindow(dialog), 4);
    if (shown && shown->games >= 2) break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  testsupport::keepScreenshot("e2e-xpat2.png");
  ASSERT_TRUE(assistant.running()) << "the assistant ended during the run";
  ASSERT_TRUE(game.running()) << "xpat2 ended during the run";
  ASSERT_TRUE(shown.has_value()) << "the dialog's counts could not be read";
  EXPECT_EQ(shown->games, 2) << "two games did not end in " << kSecondsForTwoGames << " s";
  // The next deal is the game's own random choice: the seed played first is one the
  // solver settings solve, the second may be one the assistant gives up.
  EXPECT_GE(shown->won, 1) << "the known seed was lost";
  EXPECT_LE(shown->won, 2);
}

}  // namespace
