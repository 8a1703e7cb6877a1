// The whole assistant beside the real xpat2 on a real X display, as a user runs them:
// xpat2 with a home folder of its own deals the seed the faces are learnt from, the
// assistant plays it with AutoPlay pressed by a synthesised click (every card home
// by middle-click pairs, since the game plays nothing home by itself), "Always play
// again" deals the next game with the game's own key, and the dialog counts both, at
// the game's default window size (where a long column runs past the window's bottom
// and the assistant makes the window taller) and at a larger one. Further tests cut
// xpat2's window short during AutoPlay over a decoy window that must never be
// clicked, and close xpat2 during AutoPlay.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/DialogCounts.h"
#include "tests/e2e/RealGameFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;

constexpr int kSecondsForAGame = 600;
constexpr const char* kXpat2 = "/usr/games/xpat2";

struct Xpat2Run {
  const char* name;
  const char* size;  // "W H", set after the window shows; empty: the game's default
};

void PrintTo(const Xpat2Run& run, std::ostream* out) { *out << run.name; }

const Xpat2Run kRuns[] = {
    {"DefaultSize", ""},
    {"At900x720", "900 720"},
};

class Xpat2EndToEnd : public e2e::RealGameFixture {
 protected:
  void SetUp() override { prepare("xpat2", kXpat2, {"home", "config", "data"}); }

  // Starts xpat2 dealing seed 1 (the faces are learnt from it), its window sized to
  // `size` ("W H", or the game's own when empty), and the assistant beside it with
  // AutoPlay pressed; the dialog's window id, or "" with a failure recorded.
  std::string startBoth(const std::string& size) {
    // The game writes saved games into its home folder: a private one. It logs every
    // finished game under the user's login name and crashes when the session has
    // none (a display started outside a login, as the tests' own): the game's
    // process gets the login of the user running it, as a desktop session gives it.
    const std::string start =
        "[ \"$(cat /proc/self/loginuid)\" != 4294967295 ] || echo \"$(id -u)\" >/proc/self/loginuid || "
        "{ echo 'xpat2 needs a login session, and the login uid cannot be set here' >&2; exit 1; }; "
        "HOME=\"$0\" exec " + std::string(kXpat2) + " -rules fc 1";
    game.emplace(std::vector<std::string>{"/bin/bash", "-c", start, (dir / "home").string()},
                 testsupport::EndCheck::None);
    table = testsupport::waitForWindow("^Free Cell$");
    if (table.empty()) {
      ADD_FAILURE() << "xpat2's window did not appear";
      return {};
    }
    // Sized as a user's drag sizes it (xpat2's -geometry option adds 640 x 480).
    if (!size.empty()) commandOutput("xdotool windowsize --sync " + table + " " + size);
    return startAssistantAndPlay();
  }
};

class Xpat2AutoPlay : public Xpat2EndToEnd, public ::testing::WithParamInterface<Xpat2Run> {};

TEST_P(Xpat2AutoPlay, WinsTheKnownSeedDealsTheNextAndCountsBoth) {
  const std::string dialog = startBoth(GetParam().size);
  ASSERT_FALSE(dialog.empty());

  const auto shown = e2e::waitForDialogGames(dialog, 2, 2 * kSecondsForAGame, [this] { return stillRunning(); });
  testsupport::keepScreenshot(std::string("e2e-xpat2-") + GetParam().name + ".png");
  ASSERT_TRUE(assistant->running()) << "the assistant ended during the run";
  ASSERT_TRUE(game->running()) << "xpat2 ended during the run";
  ASSERT_TRUE(shown.has_value()) << "two games did not end in " << 2 * kSecondsForAGame << " s";
  EXPECT_EQ(shown->games, 2);
  // The next deal is the game's own random choice: the seed played first is one the
  // solver settings solve, the second may be one the assistant gives up.
  EXPECT_GE(shown->won, 1) << "the known seed was lost; " << testsupport::recordedGames(dir / "data");
  EXPECT_LE(shown->won, 2);
}

INSTANTIATE_TEST_SUITE_P(Xpat2, Xpat2AutoPlay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Xpat2Run>& info) { return std::string(info.param.name); });

TEST_F(Xpat2EndToEnd, CutShortDuringAutoPlayTheWindowIsMadeTallerAndPlayGoesOnToTheWinNeverClickingBehind) {
  openDecoy();
  const std::string dialog = startBoth("");
  ASSERT_FALSE(dialog.empty());

  // The user makes the game's window wider and so short that the columns run past
  // its bottom while the assistant plays: the assistant makes it tall enough for
  // the longest column, and the table is located again at the new size.
  std::this_thread::sleep_for(std::chrono::seconds(10));
  commandOutput("xdotool windowsize --sync " + table + " 820 360");
  const auto shown = e2e::waitForDialogGames(dialog, 1, kSecondsForAGame, [this] { return stillRunning(); });
  testsupport::keepScreenshot("e2e-xpat2-cut-short.png");
  ASSERT_TRUE(shown.has_value()) << "the game did not end after the window was cut short";
  EXPECT_EQ(shown->won, 1) << "the known seed was lost after the window was cut short";
  const std::string geometry = commandOutput("xdotool getwindowgeometry " + table);
  int width = 0, height = 0;
  const auto at = geometry.find("Geometry: ");
  ASSERT_NE(at, std::string::npos) << geometry;
  ASSERT_EQ(std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &width, &height), 2) << geometry;
  EXPECT_EQ(width, 820) << "the window's width was changed";
  // The columns start about 190 px down; 19 cards a step of 24 px apart end 555 px
  // below that.
  EXPECT_GE(height, 720) << "the window was not made tall enough for the longest column";

  expectDecoyNeverClicked();
}

TEST_F(Xpat2EndToEnd, ClosingTheGameDuringAutoPlayStopsItWithItsStatusLine) {
  const std::string dialog = startBoth("");
  ASSERT_FALSE(dialog.empty());
  expectStopWhenTheGameIsClosed(dialog);
}

}  // namespace
