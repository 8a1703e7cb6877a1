// The main dialog's loop without a window: driven through a view of the test's own
// on the virtual desktop with the stand-in table, its timers on the desktop's clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/AutoPlayFlags.h"
#include "app/DialogLoop.h"
#include "app/GameHistory.h"
#include "app/LocalTime.h"
#include "app/LoopRules.h"
#include "engine/Engine.h"
#include "gamescreen/ReaderState.h"
#include "settings/Settings.h"
#include "sim/host/Hosting.h"
#include "tests/dialogloop/FakeView.h"
#include "tests/dialogloop/TableAtDeal.h"

using namespace app;

namespace {

// Compared whole with slot 0 and with the kept status lines, so it must match the loop's wording
// letter for letter.
constexpr const char* kHoldText = "Holding the button 3 seconds stops AutoPlay";

// Milliseconds default to 0; the run clock and WallClockSeconds tests set them to check that part
// seconds are cut off.
LocalTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  LocalTime t;
  t.when = {{year, month, day}, hour, minute, second};
  t.millisecond = ms;
  return t;
}

// GoogleTest builds a new fixture for each test, but AutoPlay, engine, screen and settings state
// are globals that outlive it. SetUp therefore resets them, or one test's game would leak into the
// next. Time is virtual: the clock moves only when a test or its helpers move it, and only the
// solver is waited for in real time.
class DialogLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    autoPlayOn = false;
    playHintPending = false;
    engine::resetEngineState();
    gamescreen::screenBoard.clear();
    gamescreen::cardMemoryRecords.clear();
    gamescreen::deductionMode = 0;
    gamescreen::gameWon = false;
    settings::settingsRecord = {};
    settings::settingsRecord.AlwaysHint = false;  // the watch tick then only reads
    desktop.setTickCount(1000000);
    // Near the bottom-right corner of the 1280 by 1024 desktop, while the table's window starts at
    // (40, 30).
    desktop.setCursor({1200, 950});
    const testtable::TableAtDeal hosted = testtable::hostDeal(desktop, 1, [] {});
    table = hosted.content;
    tableWindow = hosted.window;

    // The order matters: the view must know the loop before Open arms timers, because a tick that
    // finds view.loop null is dropped. The history file name is emptied first too, so a test keeps
    // a history only when it names a file itself.
    loop = std::make_unique<DialogLoop>(desktop, view);
    view.loop = loop.get();
    loop->historyFile.clear();
    view.now = at(2026, 3, 14, 9, 30, 0);
    loop->Open();
  }

  // OnAutoPlay is a toggle, so it is called only while AutoPlay is on; otherwise it would start a
  // run. The solver must be idle before the loop goes, and view.loop is set to null first so that
  // the view's timers hold no pointer to a destroyed loop.
  void TearDown() override {
    if (autoPlayOn) loop->OnAutoPlay();
    WaitForSolver();
    view.loop = nullptr;
    loop.reset();
    settings::settingsRecord = {};
    gamescreen::gameWon = false;
  }

  // Polls against the real clock, since the virtual one stands still here. Throwing after two
  // minutes turns a stuck solver into a failed test instead of a hang.
  static void WaitForSolver() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (engine::solverBusy.load(std::memory_order_acquire)) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the solver did not finish");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // Moves the clock to the next armed timer and fires it. False when none is armed.
  bool Tick() {
    // Letting the solver finish first makes the outcome independent of the machine's speed:
    // however long a search takes, no virtual time passes meanwhile.
    WaitForSolver();
    int id = 0;
    std::uint32_t inMs = 0;
    if (!view.timers.NextDue(id, inMs)) return false;
    desktop.advance(inMs);
    view.timers.FireNext(id);
    return true;
  }
  // Fires the timers due within the next `ms` milliseconds.
  void RunFor(std::uint32_t ms) {
    const std::uint32_t end = desktop.tickCount() + ms;
    int id = 0;
    std::uint32_t inMs = 0;
    // The signed difference keeps the test right when the tick count wraps, and turns negative
    // once the clock is past the end. A timer due exactly at the end still fires: with 500 ms
    // left, one due in 500 runs and one due in 501 does not.
    while (view.timers.NextDue(id, inMs) &&
           static_cast<std::int32_t>(end - desktop.tickCount()) >= static_cast<std::int32_t>(inMs))
      Tick();
    // The last timer may have fired before the end, so the rest of the time is added here.
    desktop.setTickCount(end);
  }
  // Runs the timers until `done` holds, at most `ticks` of them.
  bool RunUntil(const std::function<bool()>& done, int ticks) {
    // The condition is checked before each tick, so nothing fires if it already holds, and once
    // more after the last tick.
    for (int i = 0; i < ticks && !done(); ++i)
      if (!Tick()) return false;
    return done();
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
  // recorded.
  void Locate() {
    ASSERT_TRUE(RunUntil([this] { return loop->gameScreen().IsGameAreaKnown(); }, 80));
    RunFor(kWatchMs);  // one watch tick over the located table
  }
  void StartAutoPlay() {
    Locate();
    loop->OnAutoPlay();
    ASSERT_TRUE(autoPlayOn);
  }
  // Searches all texts kept since the last clear, because slot 0 holds just the latest one.
  bool StatusShown(const std::string& text) const {
    return std::find(view.statusLines.begin(), view.statusLines.end(), text) != view.statusLines.end();
  }

  // Declaration order counts: the view and the loop keep using the desktop, so it is built first
  // and destroyed last.
  platform::VirtualDesktop desktop{1280, 1024};
  std::shared_ptr<sim::TableContent> table;
  platform::WindowId tableWindow = platform::kNoWindow;
  FakeView view{desktop};
  std::unique_ptr<DialogLoop> loop;
};

// No timer has fired before Locate, so the counters and periods checked up to there come from Open
// alone.
TEST_F(DialogLoopTest, OpeningShowsTheCountersAndTheWatchFindsAndReadsTheTable) {
  EXPECT_EQ(view.startSounds, 1);
  EXPECT_EQ(view.texts[2], "Games: 0");
  EXPECT_EQ(view.texts[4], "Wins: 0");
  EXPECT_EQ(view.timers.Period(TIMER_WATCH), 500);
  EXPECT_EQ(view.timers.Period(TIMER_CLOCK_ENABLE), 60000);
  EXPECT_FALSE(view.autoPlayLook.has_value()) << "the button keeps the look it opened with";
  Locate();
  EXPECT_EQ(view.texts[0], "Monitoring game...");
  EXPECT_EQ(view.report.size(), 20u);
  EXPECT_EQ(view.report[13], 'X') << "the card table in play";
}

TEST_F(DialogLoopTest, TheWatchSaysSoWhenTheGameWindowIsGone) {
  Locate();
  desktop.destroyWindow(tableWindow);
  // The first read after the loss finds no table; the next watch looks for the game.
  RunFor(2 * kWatchMs);
  EXPECT_EQ(view.texts[0], "Game Not Found");
  EXPECT_TRUE(view.report.empty());
  EXPECT_GE(view.displayClears, 1);
}

TEST_F(DialogLoopTest, AutoPlayOnAndOffSetsTheButtonTheTimersAndTheStatusLine) {
  StartAutoPlay();
  EXPECT_EQ(view.autoPlayLook, true);
  EXPECT_EQ(view.timers.Period(TIMER_AUTOPLAY_STEP), 500);
  EXPECT_EQ(view.timers.Period(TIMER_CLOCK), 1000);
  EXPECT_EQ(view.timers.Period(TIMER_KEEP_FRONT), 500);
  EXPECT_FALSE(view.timers.IsArmed(TIMER_PLAY_TIME)) << "PlayTime 6: never stops";
  RunFor(2000);
  // The first step timer runs at 500 ms; within two seconds the loop has rearmed it at 301 ms per
  // unit of PlaySpeed, so 2 would give 602.
  EXPECT_EQ(view.timers.Period(TIMER_AUTOPLAY_STEP), settings::settingsRecord.PlaySpeed * 301);
  WaitForSolver();
  RunFor(kWatchMs);
  EXPECT_EQ(view.texts[0], "Playing...");

  loop->OnAutoPlay();
  EXPECT_EQ(view.autoPlayLook, false);
  // The timers of a run end with it, while the watch goes on and brings the monitoring text back.
  for (int id : {TIMER_AUTOPLAY_STEP, TIMER_PLAY_TIME, TIMER_CLOCK, TIMER_KEEP_FRONT})
    EXPECT_FALSE(view.timers.IsArmed(id)) << "timer " << id;
  EXPECT_TRUE(view.timers.IsArmed(TIMER_WATCH));
  WaitForSolver();
  RunFor(kWatchMs);
  EXPECT_EQ(view.texts[0], "Monitoring game...");
}

TEST_F(DialogLoopTest, AWholeGameIsCountedOnceWonAndKeptInTheHistory) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mivex-dialogloop-" + std::to_string(desktop.tickCount()));
  // The virtual clock starts at the same value each time, so the folder name repeats between runs.
  // A leftover history would break the count of one game below. The test does not create the
  // folder itself.
  std::filesystem::remove_all(dir);
  loop->historyFile = (dir / "game-history.tsv").string();
  settings::settingsRecord.AlwaysPlayAgain = false;  // the run stops at the game's end
  settings::settingsRecord.PlaySpeed = 1;
  // The view's local time stands still until a test changes it, so the recorded time can be
  // compared exactly.
  view.now = at(2026, 7, 4, 21, 15, 42);
  StartAutoPlay();

  ASSERT_TRUE(RunUntil([] { return !autoPlayOn; }, 20000)) << "the game did not end; status " << view.texts[0];
  EXPECT_EQ(view.autoPlayLook, false);
  EXPECT_EQ(view.texts[2], "Games: 1");
  EXPECT_EQ(view.texts[4], "Won: 1");
  EXPECT_EQ(loop->gamesPlayed(), 1);
  // The play-again screen stays: the watch reads it again and again.
  RunFor(10000);
  EXPECT_EQ(view.texts[2], "Games: 1");
  EXPECT_EQ(loop->gamesPlayed(), 1);

  const HistoryContents history = GameHistory(loop->historyFile).Read();
  ASSERT_EQ(history.games.size(), 1u);
  const GameRecord& game = history.games[0];
  EXPECT_EQ(game.when, view.now.when);
  EXPECT_EQ(game.table, sim::kTableWindowTitle);
  EXPECT_TRUE(game.won);
  EXPECT_GE(game.moves, 40) << "a deal takes dozens of moves";
  std::filesystem::remove_all(dir);
}

TEST_F(DialogLoopTest, HoldingTheMouseButtonStopsAutoPlayAwayFromItsButtonOnly) {
  struct Case {
    bool onAutoPlayButton;
    bool stops;
  };
  // Both cases share one loop, so each must leave AutoPlay off, or the next OnAutoPlay would stop
  // a run instead of starting one.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.onAutoPlayButton ? "on the AutoPlay button" : "away from the button");
    if (!loop->gameScreen().IsGameAreaKnown()) Locate();
    loop->OnAutoPlay();
    ASSERT_TRUE(autoPlayOn);
    // This flag alone decides whether the pointer counts as on the button; the fake view ignores
    // the position set below.
    view.cursorOnAutoPlayButton = c.onAutoPlayButton;
    view.statusLines.clear();
    desktop.setCursor({600, 700});
    desktop.setButtonHeld(platform::MouseButton::Left, true);
    RunFor(2500);
    EXPECT_TRUE(autoPlayOn) << "held 2.5 seconds";
    if (!c.onAutoPlayButton) {
      EXPECT_EQ(view.texts[0], kHoldText) << "the loop's texts wait while the button is held";
    }
    // Brings the hold to 4 seconds, past the limit of 3.
    RunFor(1500);
    EXPECT_EQ(!autoPlayOn, c.stops);
    EXPECT_EQ(view.autoPlayLook, !c.stops);
    EXPECT_EQ(StatusShown(kHoldText), !c.onAutoPlayButton);
    desktop.setButtonHeld(platform::MouseButton::Left, false);
    if (autoPlayOn) loop->OnAutoPlay();
    WaitForSolver();
    RunFor(kWatchMs);
    EXPECT_EQ(view.texts[0], "Monitoring game...") << "the loop's text back once let go";
  }
}

TEST_F(DialogLoopTest, ItsOwnWindowOverTheTableStopsReadingUntilMoved) {
  Locate();
  // Emptied so that any report found later must come from a new read.
  view.report.clear();
  // A window of the program that the desktop does not list, over the table's middle.
  view.ownWindows = {{platform::WindowId{0x7FFF0001}, {300, 250, 600, 450}}};
  RunFor(kWatchMs);
  EXPECT_EQ(view.texts[0], "Move me off the table");
  // Asking for a hint directly must not get round the covered table either.
  loop->OnShowHint();
  EXPECT_TRUE(view.report.empty()) << "a covered table is not read";
  view.ownWindows.clear();
  RunFor(kWatchMs);
  EXPECT_EQ(view.texts[0], "Monitoring game...");
  EXPECT_EQ(view.report.size(), 20u);
}

TEST_F(DialogLoopTest, ANoticeHoldsTheStatusLineForItsTime) {
  Locate();
  loop->ShowNotice("Website: no browser could open it", 5000);
  RunFor(4900);
  EXPECT_EQ(view.texts[0], "Website: no browser could open it");
  // Now 5500 ms after the notice began: it ran out at 5000, and the 500 ms watch has ticked since.
  RunFor(600);
  EXPECT_EQ(view.texts[0], "Monitoring game...");
}

TEST_F(DialogLoopTest, OptionsReloadOnlyWhenSavedAndSayWhenNotSaved) {
  struct Case {
    OptionsResult result;
    int reloads;
    const char* status;
  };
  const Case cases[] = {
      {OptionsResult::Cancelled, 0, "Monitoring game..."},
      {OptionsResult::NotSaved, 0, "Options not saved"},
      {OptionsResult::Saved, 1, "Monitoring game..."},
  };
  Locate();
  for (const Case& c : cases) {
    view.settingsReloads = 0;
    view.optionsResult = c.result;
    loop->OnOptions();
    RunFor(kWatchMs);  // a notice outlasts the next watch tick
    EXPECT_EQ(view.settingsReloads, c.reloads) << static_cast<int>(c.result);
    EXPECT_EQ(view.texts[0], c.status) << static_cast<int>(c.result);
    // Lets a notice run out, so the next case does not start with the previous one's text.
    RunFor(DialogLoop::kNoticeMs);
  }
}

TEST_F(DialogLoopTest, TheBugReportShowsTheScreenStateWhileOpen) {
  Locate();
  loop->OnBugReport("hlpmenu");
  const gamescreen::Point origin = loop->gameScreen().GetOrigin();
  ASSERT_TRUE(view.screenSlotDuringBugReport.has_value());
  // The fake view copies slot 3 at the moment the report opens, which is the only way to see it,
  // as the loop has blanked the slot by the time OnBugReport returns.
  EXPECT_EQ(*view.screenSlotDuringBugReport, "Screen: " + std::to_string(loop->gameScreen().screenState()) + ":" +
                                                 std::to_string(origin.x) + "," + std::to_string(origin.y));
  EXPECT_NE(loop->gameScreen().screenState(), 0);
  EXPECT_EQ(view.texts[3], " ");
}

TEST_F(DialogLoopTest, TheStatisticsWindowGetsTheSessionAndIsRefreshedByACountedGame) {
  Locate();  // the game in front: a table in play starts a game
  loop->OnStatistics();
  ASSERT_EQ(view.statisticsShown.size(), 1u);
  EXPECT_EQ(view.statisticsShown[0].sessionGames, 0);
  // A game seen in play, then its won end.
  std::string inPlay(20, '.');
  // Position 13 marks a table in play and position 12 the ended game. The reports are made by hand
  // and passed straight in, so no real game has to be played.
  inPlay[13] = 'X';
  std::string ended(20, '.');
  ended[12] = 'X';
  loop->UpdateStatistics(inPlay);
  gamescreen::gameWon = true;
  loop->UpdateStatistics(ended);
  // The fake view counts as open once it has been shown figures, and keeps shown and refreshed
  // figures in one list; the second entry is therefore the refresh.
  ASSERT_EQ(view.statisticsShown.size(), 2u);
  EXPECT_EQ(view.statisticsShown[1].sessionGames, 1);
  EXPECT_EQ(view.statisticsShown[1].sessionWins, 1);
  EXPECT_FALSE(view.statisticsShown[1].writeFailed) << "no history file: nothing to write";
  EXPECT_EQ(view.texts[2], "Games: 1");
  EXPECT_EQ(view.texts[4], "Won: 1");
}

TEST_F(DialogLoopTest, TheRunClockCountsWallClockTimeAcrossMidnightOnceEnabled) {
  StartAutoPlay();
  view.now = at(2026, 12, 31, 23, 59, 30);
  // Off and on again, so the run's start is taken from the new time.
  loop->OnAutoPlay();
  loop->OnAutoPlay();  // the run starts again at this time
  ASSERT_TRUE(autoPlayOn);
  view.now = at(2026, 12, 31, 23, 59, 35);
  loop->OnTimer(TIMER_CLOCK);
  // Uses count because indexing the map would insert an empty text for the slot.
  EXPECT_EQ(view.texts.count(1), 0u) << "not enabled yet";
  RunUntil([this] { return loop->clockEnabled(); }, 1000);
  ASSERT_TRUE(loop->clockEnabled());
  view.now = at(2027, 1, 1, 0, 0, 36, 999);
  loop->OnTimer(TIMER_CLOCK);
  // From 23:59:30 to 00:00:36.999 is 66.999 seconds, cut to 66, shown as 1 minute 6.
  EXPECT_EQ(view.texts[1], "00:01:06");
  view.now = at(2027, 1, 2, 1, 0, 36, 999);
  loop->OnTimer(TIMER_CLOCK);
  // 25 hours, 1 minute and 6 seconds after the start, so the hours show 25 - 24 = 1.
  EXPECT_EQ(view.texts[1], "01:01:06") << "the hours wrap after a day";
}

TEST(WallClockSeconds, CountsCalendarDaysAndTruncatesTowardsZero) {
  struct Case {
    LocalTime from, to;
    long long seconds;
  };
  // The second case spans 0.2 seconds and gives 0, though the whole seconds differ by 1. The third
  // spans -1.5 and gives -1, where rounding down would give -2. The last two differ only in the
  // year: 2 hours in 2027, but 26 hours, or 93600 seconds, in 2028.
  const Case cases[] = {
      {at(2026, 5, 1, 10, 0, 0, 0), at(2026, 5, 1, 10, 0, 1, 500), 1},
      {at(2026, 5, 1, 10, 0, 0, 900), at(2026, 5, 1, 10, 0, 1, 100), 0},
      {at(2026, 5, 1, 10, 0, 1, 500), at(2026, 5, 1, 10, 0, 0, 0), -1},
      {at(2026, 12, 31, 23, 0, 0), at(2027, 1, 1, 1, 0, 0), 7200},
      {at(2027, 2, 28, 23, 0, 0), at(2027, 3, 1, 1, 0, 0), 7200},
      {at(2028, 2, 28, 23, 0, 0), at(2028, 3, 1, 1, 0, 0), 93600},  // leap day between
  };
  for (const Case& c : cases)
    EXPECT_EQ(WallClockSeconds(c.from, c.to), c.seconds)
        << c.from.when.date.year << "-" << c.from.when.date.month << "-" << c.from.when.date.day;
}

}  // namespace
