// The whole assistant beside the real AisleRiot FreeCell on a real X display, as a
// user runs them: the game with configuration folders of its own deals a game, the
// assistant wins it with AutoPlay pressed by a synthesised click (moves dragged, cards
// going home too), and the dialog's Games and Won rise as the game's own
// statistics do, which the game writes into its key file when it quits.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tables/aisleriot/Settings.h"
#include "tests/e2e/AutoPlayButton.h"
#include "tests/e2e/DialogCounts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/ui/QtTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;

constexpr int kSecondsForAGame = 600;
constexpr const char* kSol = "/usr/games/sol";

class AisleriotEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
    ASSERT_EQ(::access(kSol, X_OK), 0) << "aisleriot is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_aisleriot_e2e_" + std::to_string(::getpid()));
    testsupport::makeFastAssistantCopy(dir);
    // AutoPlay stops at the won game, whose dialog stays up.
    std::ifstream in(dir / "Zelkor.ini");
    std::stringstream ini;
    ini << in.rdbuf();
    in.close();
    std::string text = ini.str();
    text.replace(text.find("AlwaysPlayAgain:=1"), 18, "AlwaysPlayAgain:=0");
    std::ofstream(dir / "Zelkor.ini") << text;
    for (const char* sub : {"config/gnome-games", "data", "cache"}) fs::create_directories(dir / sub);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // The game's statistics as its key file holds them.
  aisleriot::Settings statistics() const {
    return aisleriot::readSettingsFile((dir / "config" / "gnome-games" / "aisleriot").string());
  }

  fs::path dir;
};

TEST_F(AisleriotEndToEnd, WinsADealAndCountsItAsTheGameDoes) {
  const aisleriot::Settings before = statistics();
  ASSERT_TRUE(before.played && before.won);
  // No session bus: the game runs without one, and a bus would start desktop
  // services that outlive the test.
  ChildProcess game({"/usr/bin/env", "-u", "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE=1", kSol, "-v", "freecell"},
                    testsupport::EndCheck::None);
  const std::string table = testsupport::waitForWindow("^Freecell$");
  ASSERT_FALSE(table.empty()) << "AisleRiot's window did not appear";
  commandOutput("xdotool windowsize " + table + " 860 680");
  ChildProcess assistant({(dir / "mivex").string()});
  const std::string dialog = testsupport::waitForWindow("^Freecell Mivex");
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  testsupport::placeSideBySide(table, dialog);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(e2e::pressAutoPlay(dialog, e2e::idleAutoPlayLook(dialog))) << "AutoPlay did not start";

  std::optional<e2e::DialogCounts> shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsForAGame);
  while (std::chrono::steady_clock::now() < deadline && assistant.running() && game.running()) {
    shown = e2e::readDialogCounts(e2e::captureWindow(dialog), 4);
    if (shown && shown->games >= 1) break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  testsupport::keepScreenshot("e2e-aisleriot.png");
  ASSERT_TRUE(assistant.running()) << "the assistant ended during the run";
  ASSERT_TRUE(game.running()) << "AisleRiot ended during the run";
  ASSERT_TRUE(shown.has_value()) << "the dialog's counts could not be read";
  EXPECT_EQ(shown->games, 1) << "the game did not end in " << kSecondsForAGame << " s";
  EXPECT_EQ(shown->won, 1) << "the game was lost";
  EXPECT_TRUE(assistant.stop());

  // The game writes its statistics when it quits: its message closed, then the
  // window closed as a user closes it.
  commandOutput("xdotool windowactivate --sync " + table + " 2>/dev/null; sleep 0.5; xdotool key Escape; sleep 0.5");
  commandOutput("xdotool windowactivate --sync " + table + " 2>/dev/null; sleep 0.5; xdotool key alt+F4");
  int status = 0;
  ASSERT_TRUE(game.ended(20, status)) << "AisleRiot did not quit";
  const aisleriot::Settings after = statistics();
  ASSERT_TRUE(after.played && after.won) << "the game's statistics could not be read";
  EXPECT_EQ(*after.played - *before.played, shown->games);
  EXPECT_EQ(*after.won - *before.won, shown->won);
}

}  // namespace
