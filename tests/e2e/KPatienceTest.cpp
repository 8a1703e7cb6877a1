// The whole assistant beside the real KPatience on a real X display, as a user runs
// them: KPatience with settings folders of its own deals classic deals by number, the
// assistant (which learns the deck KPatience's settings name) plays them with
// AutoPlay pressed by a synthesised click, and the games the dialog counts must be
// the games KPatience itself counts in its statistics, with the default deck at the
// default size and with the Standard deck at a smaller size. Further tests resize
// KPatience's window during AutoPlay over a decoy window that must never be clicked,
// close KPatience during AutoPlay, and watch the hint the dialog shows by itself.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/x11/X11TestWindow.h"
#include "tests/e2e/AutoPlayButton.h"
#include "tests/e2e/DialogCounts.h"
#include "tests/kpatgame/KPatienceGame.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/ui/BlinkingMarker.h"
#include "tests/ui/QtTestSupport.h"

namespace {

namespace fs = std::filesystem;
using kpattest::KPatienceGame;
using testsupport::ChildProcess;
using testsupport::commandOutput;

constexpr int kSecondsForAGame = 600;

struct KPatienceRun {
  const char* name;
  int firstDeal;
  int secondDeal;
  const char* deck;  // empty: the game's default
  const char* size;  // empty: the game's default
};

void PrintTo(const KPatienceRun& run, std::ostream* out) { *out << run.name; }

// Deals the solver settings of the assistant solve from the first position.
const KPatienceRun kRuns[] = {
    {"OxygenAirDefaultSize", 1, 2, "", ""},
    {"StandardAt800x640", 3, 6, "svg-standard", "800x640"},
    // Cards with a tab above them and clear parts beside it: a press on a clear part
    // would take the card under it.
    {"FutureDefaultSize", 1, 2, "svg-future", ""},
    // At this size the game squeezes a column of eleven cards (deal 11, after about a
    // hundred moves): the plain white faces' tops then show only faintly, a row or two
    // low, and two sevens of one colour look alike in what shows of them.
    {"NicuOrnamentalSqueezedAt720x576", 11, 13, "svg-nicu-ornamental", "720x576"},
};

// KPatience at the screen's left edge and the dialog at its right edge, clear of the
// table (the game's window is wider than its table only by its margins).
void placeBeside(const std::string& game, const std::string& dialog) {
  commandOutput("xdotool windowmove --sync " + game + " 0 0");
  const std::string width = commandOutput("xdotool getwindowgeometry --shell " + dialog + " | sed -n 's/^WIDTH=//p'");
  const int dialogWidth = std::atoi(width.c_str());
  const int screenWidth = std::atoi(commandOutput("xdotool getdisplaygeometry | cut -d' ' -f1").c_str());
  commandOutput("xdotool windowmove --sync " + dialog + " " + std::to_string(screenWidth - dialogWidth - 8) + " 60");
  commandOutput("xdotool windowactivate --sync " + game + " 2>/dev/null");
}

class KPatienceEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_kpat_e2e_" + std::to_string(::getpid()));
    testsupport::makeFastAssistantCopy(dir);
    // Each deal is chosen by number here: the assistant stops at a game's end
    // instead of starting another game by itself.
    setAlwaysHint(false);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Starts the assistant with KPatience's settings folder as its configuration
  // folder, as on a user's desktop, and places the two windows; the dialog's id.
  std::string startAssistant(const KPatienceGame& game, std::optional<ChildProcess>& assistant) {
    ::setenv("XDG_CONFIG_HOME", game.settingsFile().parent_path().c_str(), 1);
    assistant.emplace(std::vector<std::string>{(dir / "mivex").string()});
    const std::string dialog = testsupport::waitForWindow("^Freecell Mivex");
    if (!dialog.empty()) placeBeside(game.window(), dialog);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return dialog;
  }

  // Rewrites the dialog's settings with "Always hint" on or off.
  void setAlwaysHint(bool on) {
    std::ofstream(dir / "Zelkor.ini")
        << "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=" << (on ? 1 : 0)
        << "\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
           "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=0\n";
  }

  fs::path dir;
};

class KPatienceAutoPlay : public KPatienceEndToEnd, public ::testing::WithParamInterface<KPatienceRun> {};

TEST_P(KPatienceAutoPlay, WinsTwoNumberedDealsAndCountsThemAsTheGameDoes) {
  const KPatienceRun& run = GetParam();
  KPatienceGame game({.deal = run.firstDeal, .deck = run.deck, .size = run.size});
  ASSERT_TRUE(game.started()) << game.failure();
  std::optional<ChildProcess> assistant;
  const std::string dialog = startAssistant(game, assistant);
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";

  const auto stillRunning = [&] { return assistant->running() && game.running(); };
  const int deals[] = {run.firstDeal, run.secondDeal};
  for (int i = 0; i < 2; ++i) {
    if (i > 0) {
      ASSERT_TRUE(game.dealNumbered(deals[i]));
      commandOutput("xdotool windowactivate --sync " + game.window() + " 2>/dev/null");
    }
    EXPECT_EQ(game.title().rfind("Freecell - " + std::to_string(deals[i]) + " ", 0), 0u) << game.title();
    ASSERT_TRUE(e2e::pressAutoPlay(dialog, e2e::idleAutoPlayLook(dialog))) << "AutoPlay did not start";
    const auto shown = e2e::waitForDialogGames(dialog, i + 1, kSecondsForAGame, stillRunning);
    testsupport::keepScreenshot(std::string("e2e-kpat-") + run.name + "-" + std::to_string(i + 1) + ".png");
    ASSERT_TRUE(assistant->running()) << "the assistant ended during the run";
    ASSERT_TRUE(game.running()) << "KPatience ended during the run";
    ASSERT_TRUE(shown.has_value()) << "deal " << deals[i] << " did not end in " << kSecondsForAGame << " s";
    EXPECT_EQ(shown->games, i + 1);
    EXPECT_EQ(shown->won, i + 1) << "deal " << deals[i] << " was lost; " << testsupport::recordedGames(dir / "data");
  }

  // KPatience writes its statistics when it quits.
  ASSERT_TRUE(game.quit());
  const kpat::GameCounts counted = game.counts();
  EXPECT_EQ(counted.played, 2);
  EXPECT_EQ(counted.won, 2);
}

INSTANTIATE_TEST_SUITE_P(KPatience, KPatienceAutoPlay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<KPatienceRun>& info) { return std::string(info.param.name); });

TEST_F(KPatienceEndToEnd, ResizedDuringAutoPlayItPlaysOnToTheWinAndNeverClicksTheWindowBehind) {
  // A window of another program behind the game, larger than the game's window
  // once it is made smaller.
  platform::PixelView grey(1000, 900);
  grey.fill(platform::makeColour(128, 128, 128));
  platform::X11TestWindow decoy("Notes", "Notes", 0, 0, grey);
  ASSERT_TRUE(decoy.isOpen());
  KPatienceGame game({.deal = 6, .deck = "", .size = ""});
  ASSERT_TRUE(game.started()) << game.failure();
  std::optional<ChildProcess> assistant;
  const std::string dialog = startAssistant(game, assistant);
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  ASSERT_TRUE(e2e::pressAutoPlay(dialog, e2e::idleAutoPlayLook(dialog))) << "AutoPlay did not start";

  // The user makes the game's window smaller while the assistant plays: its cards
  // shrink, and the deck is learnt again at the new size.
  std::this_thread::sleep_for(std::chrono::seconds(10));
  commandOutput("xdotool windowsize --sync " + game.window() + " 820 660");
  const auto stillRunning = [&] { return assistant->running() && game.running(); };
  const auto shown = e2e::waitForDialogGames(dialog, 1, kSecondsForAGame, stillRunning);
  testsupport::keepScreenshot("e2e-kpat-resized.png");
  ASSERT_TRUE(shown.has_value()) << "the deal did not end after the resize";
  EXPECT_EQ(shown->won, 1) << "the deal was lost after the resize; " << testsupport::recordedGames(dir / "data");

  decoy.pump(50);
  EXPECT_EQ(decoy.buttonPresses(), 0) << "clicks reached the window behind the game";
}

TEST_F(KPatienceEndToEnd, ClosingTheGameDuringAutoPlayStopsItWithItsStatusLine) {
  KPatienceGame game({.deal = 4, .deck = "", .size = ""});
  ASSERT_TRUE(game.started()) << game.failure();
  std::optional<ChildProcess> assistant;
  const std::string dialog = startAssistant(game, assistant);
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  const QImage idle = e2e::idleAutoPlayLook(dialog);
  ASSERT_TRUE(e2e::pressAutoPlay(dialog, idle)) << "AutoPlay did not start";

  // Some moves, then the game goes away as a user closing it would see it.
  std::this_thread::sleep_for(std::chrono::seconds(8));
  ASSERT_EQ(::kill(-game.processGroup(), SIGTERM), 0);
  const bool stopped = e2e::waitForAutoPlayStop(dialog, idle, QStringLiteral("Game Not Found"), 20);
  EXPECT_TRUE(stopped) << "AutoPlay did not stop with \"Game Not Found\" after the game was closed";
  EXPECT_TRUE(assistant->running()) << "the assistant ended with the game";
}

// The markers of a hint lie where the move Play Hint then plays changes the table:
// on the card that goes and on the place it goes to.
TEST_F(KPatienceEndToEnd, AlwaysHintMarksTheCardsThatPlayHintThenMoves) {
  setAlwaysHint(true);
  KPatienceGame game({.deal = 5, .deck = "", .size = ""});
  ASSERT_TRUE(game.started()) << game.failure();
  // The table between the tool bar and the status bar (which the game's own solver
  // writes to).
  const auto tableOf = [&] {
    const QImage window = e2e::captureWindow(game.window());
    return window.copy(0, 80, window.width(), window.height() - 130);
  };
  const QImage dealt = tableOf();
  ASSERT_FALSE(dealt.isNull());
  std::optional<ChildProcess> assistant;
  const std::string dialog = startAssistant(game, assistant);
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  const std::string skin = std::string(MIVEX_SOURCE_DIR) + "/res/156.png";

  const hinttest::MarkerWatch hint = hinttest::watchForBlinkingMarker(dialog, dir, skin, 60);
  testsupport::keepScreenshot("e2e-kpat-hint.png");
  ASSERT_TRUE(hint.skinFound) << "the dialog's skin was not found in its window";
  EXPECT_TRUE(hint.tableShown) << "the display never showed KPatience's table";
  ASSERT_TRUE(hint.blinked) << "no marker came and went; red counts seen: " << hint.redCounts.size();
  EXPECT_LE(hint.redSpread(), hinttest::kMarkerPixelsAtMost) << "more than two markers' worth of red changed";
  EXPECT_TRUE(tableOf() == dealt) << "a hint alone moved cards in the game";
  const std::vector<hinttest::TablePoint> markers = hinttest::markerCentres(hint);
  ASSERT_EQ(markers.size(), 2u) << "a move's hint marks the card and its target";

  // Play Hint plays the move shown; the display then shows the table after it.
  e2e::clickPlayHint(dialog);
  ASSERT_TRUE(testsupport::waitUntil([&] { return !(tableOf() == dealt); }, 20)) << "Play Hint moved nothing";
  // The display shows the new table at the next read: until then the old hint blinks on.
  hinttest::MarkerWatch next;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    next = hinttest::watchForBlinkingMarker(dialog, dir, skin, 20);
  } while (hinttest::changedAround(hint, next, {hinttest::kTableWidth / 2, hinttest::kTableHeight / 2},
                                   hinttest::kTableWidth) < hinttest::kMarkerPixelsAtLeast &&
           std::chrono::steady_clock::now() < deadline);
  testsupport::keepScreenshot("e2e-kpat-hint-played.png");
  ASSERT_TRUE(next.blinked) << "no hint showed after the move";
  ASSERT_EQ(next.top, hint.top);
  // A card on the small table is about 20 pixels wide: most of a marker's
  // surroundings change when a card leaves or arrives there.
  for (const hinttest::TablePoint& m : markers)
    EXPECT_GE(hinttest::changedAround(hint, next, m, 5), 40)
        << "nothing changed under the marker at " << m.x << "," << m.y << " of the small table";
  EXPECT_EQ(game.title().rfind("Freecell - 5 ", 0), 0u) << game.title();
  EXPECT_TRUE(assistant->running());
}

}  // namespace
