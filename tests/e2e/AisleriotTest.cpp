// The whole assistant beside the real AisleRiot FreeCell on a real X display, as a
// user runs them: the game with folders of its own deals a game of its choice, the
// assistant plays it with AutoPlay pressed by a synthesised click, "Always play
// again" closes the game's end-of-game message and deals the next one, and the
// dialog's Games and Won rise as the game's own statistics do (the game writes them
// into its key file when it quits). Once with moves dragged, as the game takes them
// by default, at a small window where long columns are squeezed hard; once with the
// user's "Click to Move" on, at a larger window. Further tests resize the game's
// window during AutoPlay over a decoy window that must never be clicked, and close
// the game during AutoPlay.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tables/aisleriot/Settings.h"
#include "tests/e2e/DialogCounts.h"
#include "tests/e2e/RealGameFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;

constexpr int kSecondsForAGame = 600;
constexpr int kGames = 2;
constexpr const char* kSol = "/usr/games/sol";

struct AisleriotRun {
  const char* name;
  const char* size;  // "W H" of the game's window
  bool clickToMove;
};

void PrintTo(const AisleriotRun& run, std::ostream* out) { *out << run.name; }

const AisleriotRun kRuns[] = {
    {"DraggedAt860x680", "860 680", false},
    {"ClickToMoveAt880x760", "880 760", true},
};

class AisleriotEndToEnd : public e2e::RealGameFixture {
 protected:
  // The deals are the game's own choice: with "Thorough solving" on, the assistant
  // also wins most of those that the quick solve leaves open (one in twelve).
  void SetUp() override { prepare("aisleriot", kSol, {"config/gnome-games", "data", "cache"}, true); }

  fs::path keyFile() const { return dir / "config" / "gnome-games" / "aisleriot"; }
  aisleriot::Settings settings() const { return aisleriot::readSettingsFile(keyFile().string()); }

  // Starts the game with its window at `size` ("W H") and the assistant beside it,
  // then presses AutoPlay; the dialog's window id, or "" with a failure recorded.
  std::string startBoth(const std::string& size) {
    // No session bus: the game runs without one, and a bus would start desktop
    // services that outlive the test.
    game.emplace(std::vector<std::string>{"/usr/bin/env", "-u", "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE=1", kSol,
                                          "-v", "freecell"},
                 testsupport::EndCheck::None);
    table = testsupport::waitForWindow("^Freecell$");
    if (table.empty()) {
      ADD_FAILURE() << "AisleRiot's window did not appear";
      return {};
    }
    commandOutput("xdotool windowsize --sync " + table + " " + size);
    return startAssistantAndPlay();
  }
};

class AisleriotAutoPlay : public AisleriotEndToEnd, public ::testing::WithParamInterface<AisleriotRun> {};

TEST_P(AisleriotAutoPlay, PlaysDealsOneAfterAnotherAndCountsThemAsTheGameDoes) {
  if (GetParam().clickToMove) std::ofstream(keyFile()) << "[Aisleriot Config]\nClickToMove=true\n";
  const aisleriot::Settings before = settings();
  ASSERT_TRUE(before.played && before.won);
  ASSERT_EQ(before.clickToMove, GetParam().clickToMove);
  const std::string dialog = startBoth(GetParam().size);
  ASSERT_FALSE(dialog.empty());

  const auto shown = e2e::waitForDialogGames(dialog, kGames, kGames * kSecondsForAGame, [this] { return stillRunning(); });
  testsupport::keepScreenshot(std::string("e2e-aisleriot-") + GetParam().name + ".png");
  ASSERT_TRUE(assistant->running()) << "the assistant ended during the run";
  ASSERT_TRUE(game->running()) << "AisleRiot ended during the run";
  ASSERT_TRUE(shown.has_value()) << kGames << " games did not end in " << kGames * kSecondsForAGame << " s";
  EXPECT_TRUE(assistant->stop());
  EXPECT_EQ(shown->games, kGames);
  // A deal that even the thorough search leaves open is given up.
  EXPECT_GE(shown->won, 1) << "no deal was won; " << testsupport::recordedGames(dir / "data");

  // The game writes its statistics when it quits: its message closed, then the
  // window closed as a user closes it.
  commandOutput("xdotool windowactivate --sync " + table + " 2>/dev/null; sleep 0.5; xdotool key Escape; sleep 0.5");
  commandOutput("xdotool windowactivate --sync " + table + " 2>/dev/null; sleep 0.5; xdotool key alt+F4");
  int status = 0;
  ASSERT_TRUE(game->ended(20, status)) << "AisleRiot did not quit";
  const aisleriot::Settings after = settings();
  ASSERT_TRUE(after.played && after.won) << "the game's statistics could not be read";
  EXPECT_EQ(*after.won - *before.won, shown->won);
  // The next deal may have begun with a move before the assistant was stopped,
  // which the game counts as a game played.
  EXPECT_GE(*after.played - *before.played, shown->games);
  EXPECT_LE(*after.played - *before.played, shown->games + 1);
  EXPECT_EQ(after.clickToMove, GetParam().clickToMove) << "the user's setting was changed";
}

TEST_F(AisleriotEndToEnd, ResizedDuringAutoPlayItPlaysOnToTheGamesEndAndNeverClicksTheWindowBehind) {
  openDecoy();
  const std::string dialog = startBoth("860 680");
  ASSERT_FALSE(dialog.empty());

  // The user makes the game's window smaller while the assistant plays: the cards
  // shrink and the table is found again at the new size. A game that ends counts
  // only when it ended after the resize.
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const auto before = e2e::readDialogCounts(e2e::captureWindow(dialog), 4);
  ASSERT_TRUE(before.has_value()) << "the dialog's counts could not be read";
  commandOutput("xdotool windowsize --sync " + table + " 760 600");
  const auto shown =
      e2e::waitForDialogGames(dialog, before->games + 1, kSecondsForAGame, [this] { return stillRunning(); });
  testsupport::keepScreenshot("e2e-aisleriot-resized.png");
  ASSERT_TRUE(shown.has_value()) << "the game did not end after the resize";

  expectDecoyNeverClicked();
}

TEST_F(AisleriotEndToEnd, ClosingTheGameDuringAutoPlayStopsItWithItsStatusLine) {
  const std::string dialog = startBoth("860 680");
  ASSERT_FALSE(dialog.empty());
  expectStopWhenTheGameIsClosed(dialog);
}

INSTANTIATE_TEST_SUITE_P(Aisleriot, AisleriotAutoPlay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<AisleriotRun>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
