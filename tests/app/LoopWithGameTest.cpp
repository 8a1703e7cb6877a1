// The main dialog's loop against the stand-in table on a virtual desktop with a
// clock and cursor the test controls; the dialog itself is on a real display.

#include <gtest/gtest.h>

#include <QDateTime>

#include "tests/app/DialogWithTable.h"
#include "ui/DialogItems.h"

using namespace app;
namespace items = ui::items;

namespace {

class LoopWithGameTest : public DialogWithTableTest {
 protected:
  void ConfigureDialog(CTavrinDlg& dlg) override {
    dlg.localNow = [this] { return now; };
  }

  void StartAutoPlay() {
    Locate();
    dialog->OnAutoPlay();
    ASSERT_TRUE(autoPlayOn);
  }
  CBitmapBtn& Button(int id) { return *static_cast<CBitmapBtn*>(dialog->GetDlgItem(id)); }
  const TimerSet& Timers() { return dialog->timers(); }

  QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
};

}  // namespace

TEST_F(LoopWithGameTest, WatchTickFindsTheGameAndMonitorsIt) {
  Locate();
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Monitoring game...");
  EXPECT_EQ(dialog->moveDisplay().report().size(), 20u);
}

TEST_F(LoopWithGameTest, AutoPlayOnArmsItsTimersAndShowsStop) {
  settings::settingsRecord.PlayTime = 0;  // one hour
  settings::settingsRecord.AlwaysPlayAgain = false;
  desktop.setCursor({300, 400});
  StartAutoPlay();

  EXPECT_EQ(Timers().Period(TIMER_AUTOPLAY_STEP), 500);  // first step, whatever the speed
  EXPECT_EQ(Timers().Period(TIMER_CLOCK), 1000);
  EXPECT_EQ(Timers().Period(TIMER_KEEP_FRONT), 500);
  EXPECT_EQ(Timers().Period(TIMER_PLAY_TIME), 3600000);
  EXPECT_TRUE(settings::settingsRecord.AlwaysPlayAgain);  // forced on by the time limit
  EXPECT_EQ(desktop.cursorPosition(), (platform::ScreenPoint{300, 375}));  // 25 pixels up
  EXPECT_EQ(Button(items::kAutoPlay).normalId(), 153);
  EXPECT_FALSE(Button(items::kShowHint).isEnabled());
  EXPECT_FALSE(Button(items::kPlayHint).isEnabled());

  dialog->OnAutoPlay();
  EXPECT_FALSE(autoPlayOn);
  for (int id : {TIMER_AUTOPLAY_STEP, TIMER_PLAY_TIME, TIMER_CLOCK, TIMER_KEEP_FRONT})
    EXPECT_FALSE(Timers().IsArmed(id)) << "timer " << id;
  EXPECT_EQ(Button(items::kAutoPlay).normalId(), 150);
  EXPECT_TRUE(Button(items::kShowHint).isEnabled());
  EXPECT_TRUE(Button(items::kPlayHint).isEnabled());
}

TEST_F(LoopWithGameTest, StepPeriodFollowsPlaySpeed) {
  StartAutoPlay();
  for (int speed : {1, 2, 7, 10}) {
    settings::settingsRecord.PlaySpeed = speed;
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    ASSERT_TRUE(autoPlayOn);
    EXPECT_EQ(Timers().Period(TIMER_AUTOPLAY_STEP), speed * 301) << "PlaySpeed " << speed;
    WaitForSolver();
    if (Timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
  }
}

TEST_F(LoopWithGameTest, HoldingTheButtonThreeSecondsStopsAutoPlay) {
  StartAutoPlay();
  desktop.setCursor({600, 700});
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  desktop.advance(2000);
  desktop.setCursor({610, 710});  // 14.1 pixels: the same hold
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  ASSERT_TRUE(autoPlayOn);
  desktop.advance(999);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  ASSERT_TRUE(autoPlayOn);
  desktop.advance(1);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  EXPECT_FALSE(autoPlayOn);
  EXPECT_FALSE(Timers().IsArmed(TIMER_AUTOPLAY_STEP));
  EXPECT_EQ(Button(items::kAutoPlay).normalId(), 150);
}

TEST_F(LoopWithGameTest, WhileTheButtonIsHeldTheStatusLineSaysThatThreeSecondsStopAutoPlay) {
  const QString holdText = "Holding the button 3 seconds stops AutoPlay";
  StartAutoPlay();
  desktop.setCursor({600, 700});
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  EXPECT_EQ(dialog->GetText(0), holdText);
  dialog->OnTimer(TIMER_WATCH);  // the loop's own text waits
  EXPECT_EQ(dialog->GetText(0), holdText);
  desktop.setButtonHeld(platform::MouseButton::Left, false);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_NE(dialog->GetText(0), holdText) << "let go";
  // Held until auto-play stops: the loop's text comes back with the stop.
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  desktop.advance(3000);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  ASSERT_FALSE(autoPlayOn);
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_NE(dialog->GetText(0), holdText);
}

TEST_F(LoopWithGameTest, HoldingOnTheAutoPlayButtonKeepsPlaying) {
  StartAutoPlay();
  const QPoint centre = Button(items::kAutoPlay).mapToGlobal(QPoint(52, 16));
  desktop.setCursor({centre.x(), centre.y()});
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  for (int i = 0; i < 4; ++i) {
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    EXPECT_NE(dialog->GetText(0), "Holding the button 3 seconds stops AutoPlay");
    desktop.advance(1500);
  }
  EXPECT_TRUE(autoPlayOn);
}

TEST_F(LoopWithGameTest, ClockShowsTheRunTimeOnceEnabled) {
  StartAutoPlay();
  now = now.addSecs(5);
  dialog->OnTimer(TIMER_CLOCK);
  EXPECT_EQ(dialog->GetText(1), "");  // not yet enabled
  dialog->OnTimer(TIMER_CLOCK_ENABLE);
  now = now.addSecs(60);
  dialog->OnTimer(TIMER_CLOCK);
  EXPECT_EQ(dialog->GetText(1), "00:01:05");
  now = now.addSecs(25 * 3600);
  dialog->OnTimer(TIMER_CLOCK);
  EXPECT_EQ(dialog->GetText(1), "01:01:05");
}

TEST_F(LoopWithGameTest, LosingTheGameWindowStopsAutoPlay) {
  StartAutoPlay();
  desktop.destroyWindow(tableWindow);
  WaitForSolver();
  dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  EXPECT_FALSE(autoPlayOn);
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Game Not Found");
}

TEST_F(LoopWithGameTest, ShowHintStaysGreyWhileCollapsedAfterAutoPlayStops) {
  StartAutoPlay();
  dialog->OnCollapse();
  EXPECT_FALSE(Button(items::kShowHint).isEnabled());
  dialog->OnAutoPlay();
  EXPECT_FALSE(Button(items::kShowHint).isEnabled());
  EXPECT_TRUE(Button(items::kPlayHint).isEnabled());
  dialog->OnCollapse();
  EXPECT_TRUE(Button(items::kShowHint).isEnabled());
}

TEST_F(LoopWithGameTest, PlayHintPlaysOneMoveThenEndsTheRun) {
  Locate();
  settings::settingsRecord.AlwaysPlayAgain = false;
  dialog->OnPlayHint();
  ASSERT_TRUE(autoPlayOn);
  EXPECT_TRUE(playHintPending);
  EXPECT_TRUE(desktop.inputLog().empty());  // Play Hint leaves the cursor alone
  ASSERT_EQ(table->session().moves(), 0);
  // Deal 1 has a move to play: the engine answers it and the run ends once it is played.
  for (int i = 0; i < 20 && autoPlayOn; ++i) {
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    WaitForSolver();
    if (Timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
    desktop.advance(400);
  }
  EXPECT_FALSE(autoPlayOn);
  EXPECT_FALSE(playHintPending);
  EXPECT_EQ(Button(items::kAutoPlay).normalId(), 150);
  EXPECT_EQ(table->session().moves(), 1);
  // One run, one move: further ticks play nothing more.
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  WaitForSolver();
  EXPECT_EQ(table->session().moves(), 1);
}

TEST_F(LoopWithGameTest, ShowHintShowsTheEnginesAnswerWhenItIsReady) {
  Locate();
  dialog->OnShowHint();
  EXPECT_EQ(dialog->moveDisplay().report(), dialog->gameScreen().lastReport());
  // A fresh deal is solved first: the dialog polls every 20 ms and shows the move after,
  // also when the solve was over before the dialog looked at the solver.
  ASSERT_TRUE(Timers().IsArmed(TIMER_SHOW_WHEN_SOLVED));
  ASSERT_EQ(Timers().Period(TIMER_SHOW_WHEN_SOLVED), 20);
  WaitForSolver();
  dialog->OnTimer(TIMER_SHOW_WHEN_SOLVED);
  EXPECT_FALSE(Timers().IsArmed(TIMER_SHOW_WHEN_SOLVED));
  ASSERT_TRUE(engine::fromPoint.load().valid());  // deal 1 is solvable
  EXPECT_EQ(dialog->moveDisplay().actions(), (std::vector<int>{engine::kActionPlayMove}));
  EXPECT_TRUE(desktop.inputLog().empty());  // a hint is only shown
  // Show Hint is refused while auto-play runs.
  StartAutoPlay();
  const std::string before = dialog->moveDisplay().report();
  dialog->OnShowHint();
  EXPECT_FALSE(Timers().IsArmed(TIMER_SHOW_WHEN_SOLVED));
  EXPECT_EQ(dialog->moveDisplay().report(), before);
}

// Runs auto-play ticks (and the solver polls) until auto-play stops, at most n ticks.
static void RunTicks(CTavrinDlg& dialog, platform::VirtualDesktop& desktop, int n) {
  for (int i = 0; i < n && autoPlayOn; ++i) {
    dialog.OnTimer(TIMER_AUTOPLAY_STEP);
    for (int j = 0; j < 3000 && engine::solverBusy.load(); ++j) qtsupport::pump(5);
    if (dialog.timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog.OnTimer(TIMER_PLAY_WHEN_SOLVED);
    desktop.advance(700);
  }
}

TEST_F(LoopWithGameTest, AutoPlayStopsAtTheGamesEndUnlessPlayingAgain) {
  settings::settingsRecord.AlwaysPlayAgain = false;
  StartAutoPlay();
  table->session().show(sim::Screen::Score);  // the deal ended: play again shows
  RunTicks(*dialog, desktop, 10);
  EXPECT_FALSE(autoPlayOn);
  EXPECT_EQ(dialog->GetText(2), "Games: 1");
  EXPECT_EQ(Button(items::kAutoPlay).normalId(), 150);
}

TEST_F(LoopWithGameTest, AutoPlayGoesOnAtTheGamesEndWhenPlayingAgain) {
  StartAutoPlay();  // AlwaysPlayAgain is on by default
  table->session().show(sim::Screen::Score);
  RunTicks(*dialog, desktop, 4);
  EXPECT_TRUE(autoPlayOn);
  EXPECT_EQ(dialog->GetText(2), "Games: 1");
}

TEST_F(LoopWithGameTest, KeepFrontBringsTheGameBackAfterThreeSeconds) {
  StartAutoPlay();
  ASSERT_EQ(desktop.foregroundWindow(), tableWindow);
  platform::VirtualDesktop::WindowParams other;
  other.className = "Editor";
  other.title = "Notes";
  other.rect = {900, 700, 1200, 900};
  const platform::WindowId notes = desktop.createWindow(other);
  desktop.setForegroundWindow(notes);

  desktop.setButtonHeld(platform::MouseButton::Left, true);  // the user is busy there
  dialog->OnTimer(TIMER_KEEP_FRONT);
  EXPECT_EQ(Timers().Period(TIMER_KEEP_FRONT), 500);
  desktop.setButtonHeld(platform::MouseButton::Left, false);
  dialog->OnTimer(TIMER_KEEP_FRONT);
  EXPECT_EQ(Timers().Period(TIMER_KEEP_FRONT), 3000);
  EXPECT_EQ(desktop.foregroundWindow(), notes);
  dialog->OnTimer(TIMER_KEEP_FRONT);
  EXPECT_EQ(desktop.foregroundWindow(), tableWindow);
  EXPECT_EQ(Timers().Period(TIMER_KEEP_FRONT), 500);
}

namespace {

// What the dialog hands its move display, with hints always on.
class DisplayFeedTest : public LoopWithGameTest {
 protected:
  // Watch ticks until the engine's move shows, at most n.
  void WatchUntilHint(int n) {
    settings::settingsRecord.AlwaysHint = true;
    for (int i = 0; i < n && dialog->moveDisplay().actions() != std::vector<int>{engine::kActionPlayMove}; ++i) {
      dialog->OnTimer(TIMER_WATCH);
      WaitForSolver();
    }
  }
  // Where the display puts the marker of a move point.
  QPoint Mapped(const engine::Point& p) {
    const gamescreen::Rect r = dialog->gameScreen().boardPictureRect();
    const double sx = 210.0 / (r.right - r.left + 1), sy = 160.0 / (r.bottom - r.top + 1);
    return QPoint(static_cast<int>((p.x - r.left) * sx + 1), static_cast<int>((p.y - r.top) * sy + 6));
  }
  static QImage Paint(MivexDisplay& d) {
    QImage image(d.size(), QImage::Format_RGB32);
    d.render(&image);
    return image;
  }
};

}  // namespace

TEST_F(DisplayFeedTest, TheHintLoopPutsTheMoveOnTheTablePicture) {
  WatchUntilHint(20);
  MivexDisplay& display = dialog->moveDisplay();
  ASSERT_EQ(display.actions(), std::vector<int>{engine::kActionPlayMove});
  EXPECT_EQ(display.report(), dialog->gameScreen().lastReport());

  // The move record's points, mapped from the board picture's rectangle of 614 x 490.
  const gamescreen::Rect r = dialog->gameScreen().boardPictureRect();
  EXPECT_EQ(r.right - r.left + 1, 614);
  EXPECT_EQ(r.bottom - r.top + 1, 490);
  const engine::Point from = engine::fromPoint.load(), to = engine::toPoint.load();
  ASSERT_TRUE(from.valid());
  ASSERT_TRUE(to.valid());
  EXPECT_EQ(display.markerPoints()[0], Mapped(from));
  EXPECT_EQ(display.markerPoints()[1], Mapped(to));

  // The painted display holds the table picture, not the bare background that a
  // display with nothing read yet paints.
  MivexDisplay bare;
  bare.resize(display.size());
  const QImage painted = Paint(display), background = Paint(bare);
  int changed = 0;
  for (int y = 6; y < 166; ++y)
    for (int x = 1; x < 211; ++x) changed += painted.pixel(x, y) != background.pixel(x, y);
  EXPECT_GT(changed, 210 * 160 / 6);
}

TEST_F(DisplayFeedTest, AutoPlayRenewsOnlyTheReport) {
  WatchUntilHint(20);
  MivexDisplay& display = dialog->moveDisplay();
  ASSERT_EQ(display.actions(), std::vector<int>{engine::kActionPlayMove});
  const engine::Point hinted = engine::fromPoint.load();
  const int movesBefore = table->session().moves();

  StartAutoPlay();
  for (int i = 0; i < 20 && table->session().moves() == movesBefore; ++i) {
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    WaitForSolver();
    if (Timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
    desktop.advance(700);
  }
  ASSERT_GT(table->session().moves(), movesBefore);
  // A step reads the moved table and solves its next move: the display gets the new
  // report but no marker of the new move.
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  WaitForSolver();
  if (Timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
  EXPECT_EQ(display.report(), dialog->gameScreen().lastReport());
  const engine::Point next = engine::fromPoint.load();
  ASSERT_TRUE(next.valid());
  ASSERT_NE(next, hinted);
  EXPECT_NE(display.markerPoints()[0], Mapped(next));
}
