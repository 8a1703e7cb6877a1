// The main dialog's loop against the stand-in table on a virtual desktop with a
// clock and cursor the test controls; the dialog itself is on a real display.

#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>

#include "sim/render/Layout.h"
#include "tests/app/DialogWithTable.h"
#include "ui/DialogItems.h"

using namespace app;
namespace items = ui::items;

namespace {

class LoopWithGameTest : public DialogWithTableTest {
 protected:
  void ConfigureDialog(CTavrinDlg& dlg) override {
    dlg.localNow = [this] { return now; };
    // The program's windows are on the real display, not on the virtual desktop,
    // unless a test puts one there.
    dlg.desktopWindowOf = [this, &dlg](const QWidget* w) {
      const auto it = ownWindows.find(w);
      if (it != ownWindows.end()) return it->second;
      return w == &dlg ? static_cast<platform::WindowId>(dlg.winId()) : platform::kNoWindow;
    };
  }
  std::map<const QWidget*, platform::WindowId> ownWindows;

  void StartAutoPlay() {
    Locate();
    dialog->OnAutoPlay();
    ASSERT_TRUE(autoPlayOn);
  }
  CBitmapBtn& Button(int id) { return *static_cast<CBitmapBtn*>(dialog->GetDlgItem(id)); }
  const TimerSet& Timers() { return dialog->timers(); }
  static QImage Paint(MivexDisplay& d) {
    QImage image(d.size(), QImage::Format_RGB32);
    d.render(&image);
    return image;
  }
  // What the display paints before anything was read: the background alone.
  QImage PaintOfNothingRead() {
    MivexDisplay bare;
    bare.resize(dialog->moveDisplay().size());
    return Paint(bare);
  }

  // A window of the virtual desktop at `rect`, top of the Z order.
  platform::WindowId AddWindow(const char* title, platform::WindowRect rect, bool topmost = false) {
    platform::VirtualDesktop::WindowParams params;
    params.className = "Other";
    params.title = title;
    params.rect = rect;
    params.topmost = topmost;
    return desktop.createWindow(params);
  }
  // The dialog as the virtual desktop shows it: a window where the real dialog is,
  // which the dialog takes for its own; always on top unless `alwaysOnTop` is false.
  platform::WindowId PutDialogOnTheDesktop(bool alwaysOnTop = true) {
    const QRect g = dialog->frameGeometry();
    const platform::WindowId id =
        AddWindow("Freecell Mivex", {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, alwaysOnTop);
    ownWindows[dialog.get()] = id;
    return id;
  }
  // The table's page on the screen, as the stand-in draws it.
  platform::WindowRect PageOnScreen() {
    platform::WindowRect page;
    EXPECT_TRUE(dialog->gameScreen().GameAreaOnScreen(page));
    return page;
  }
  int ClicksSent() {
    int clicks = 0;
    for (const auto& e : desktop.inputLog())
      clicks += e.kind == platform::VirtualDesktop::InputEvent::Kind::Button && e.down;
    return clicks;
  }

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
  PutDialogOnTheDesktop();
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

TEST_F(LoopWithGameTest, HoldingOnAnotherProgramsWindowOverTheAutoPlayButtonStops) {
  StartAutoPlay();
  PutDialogOnTheDesktop();
  const QPoint centre = Button(items::kAutoPlay).mapToGlobal(QPoint(52, 16));
  // Qt still finds its button at the point; the window system shows the other
  // window there (one that stays on top as well, and came later).
  AddWindow("Notes", {centre.x() - 100, centre.y() - 100, centre.x() + 100, centre.y() + 100}, true);
  desktop.setCursor({centre.x(), centre.y()});
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  for (int i = 0; i < 4 && autoPlayOn; ++i) {
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    desktop.advance(1500);
  }
  EXPECT_FALSE(autoPlayOn);
}

TEST_F(LoopWithGameTest, ItsOwnWindowOverTheTableStopsReadingAndPlayingUntilMoved) {
  Locate();
  const platform::WindowRect page = PageOnScreen();
  EXPECT_EQ(page.width(), 848);
  EXPECT_EQ(page.height(), 600);
  dialog->OnTimer(TIMER_WATCH);
  ASSERT_EQ(dialog->GetText(0), "Monitoring game...");
  const long long readsBefore = dialog->gameScreen().readsDone();

  // The dialog's window over the table's last columns.
  const platform::WindowId own = PutDialogOnTheDesktop();
  desktop.moveWindow(own, {page.right - 300, page.top + 200, page.right - 73, page.top + 549});
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Move me off the table");
  dialog->OnShowHint();
  EXPECT_EQ(dialog->gameScreen().readsDone(), readsBefore) << "a covered table was read";

  dialog->OnAutoPlay();
  ASSERT_TRUE(autoPlayOn);
  desktop.clearInputLog();
  for (int i = 0; i < 6; ++i) {
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    WaitForSolver();
    if (Timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
  }
  EXPECT_TRUE(autoPlayOn) << "the run waits for the table";
  EXPECT_EQ(ClicksSent(), 0) << "clicks went to a covered table";
  EXPECT_EQ(dialog->GetText(0), "Move me off the table");

  // Moved beside the table, it plays on.
  desktop.moveWindow(own, {page.right + 10, page.top, page.right + 237, page.top + 349});
  for (int i = 0; i < 20 && ClicksSent() == 0; ++i) {
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    WaitForSolver();
    if (Timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
  }
  EXPECT_GT(ClicksSent(), 0) << "play did not resume once the table was clear";
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_NE(dialog->GetText(0), "Move me off the table");
}

TEST_F(LoopWithGameTest, ItsOwnWindowBelowTheTableOrAnotherProgramsWindowIsNoCover) {
  Locate();
  const platform::WindowRect page = PageOnScreen();
  const platform::WindowId own = PutDialogOnTheDesktop(false);
  desktop.moveWindow(own, {page.left + 300, page.top + 200, page.left + 527, page.top + 549});
  desktop.setForegroundWindow(tableWindow);  // the table in front of the dialog
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Monitoring game...");

  desktop.moveWindow(own, {page.right + 10, page.top, page.right + 237, page.top + 349});
  AddWindow("Notes", {page.left + 300, page.top + 200, page.left + 400, page.top + 300});
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_NE(dialog->GetText(0), "Move me off the table");
}

TEST_F(LoopWithGameTest, ADialogOfItsOwnOverTheTableIsCoverToo) {
  Locate();
  const platform::WindowRect page = PageOnScreen();
  // Another window the program shows (as the options dialog), over the table.
  QWidget options;
  options.setWindowTitle(QStringLiteral("Program Options"));
  ASSERT_TRUE(qtsupport::showAndWait(options));
  ownWindows[&options] = AddWindow("Program Options", {page.left + 200, page.top + 150, page.left + 500, page.top + 400});
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Move me off the table");
  options.hide();
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Monitoring game...");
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

TEST_F(LoopWithGameTest, LosingTheGameWindowStopsAutoPlayClearsThePictureAndKeepsTheTimePlayed) {
  StartAutoPlay();
  dialog->OnTimer(TIMER_CLOCK_ENABLE);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  WaitForSolver();
  ASSERT_NE(Paint(dialog->moveDisplay()), PaintOfNothingRead()) << "the table shows while playing";
  now = now.addSecs(61);
  dialog->OnTimer(TIMER_CLOCK);
  ASSERT_EQ(dialog->GetText(1), "00:01:01");

  // The table closes; the next step comes 1.5 s after the last clock tick.
  desktop.destroyWindow(tableWindow);
  now = now.addMSecs(1500);
  if (Timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  EXPECT_FALSE(autoPlayOn);
  EXPECT_EQ(dialog->GetText(1), "00:01:02") << "the time played up to the loss";
  EXPECT_FALSE(Timers().IsArmed(TIMER_CLOCK));
  EXPECT_TRUE(dialog->moveDisplay().report().empty());
  EXPECT_EQ(Paint(dialog->moveDisplay()), PaintOfNothingRead()) << "no picture of a table that is gone";

  now = now.addSecs(30);
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Game Not Found");
  EXPECT_EQ(dialog->GetText(1), "00:01:02");
  EXPECT_EQ(Paint(dialog->moveDisplay()), PaintOfNothingRead());
}

// KPatience showing another game has no FreeCell table to find: the status line
// names the game it shows, and the plain search text comes back once its title
// names FreeCell while no table is found yet.
TEST_F(LoopWithGameTest, AGameWindowShowingAnotherGameIsNamedOnTheStatusLine) {
  desktop.destroyWindow(tableWindow);
  platform::VirtualDesktop::WindowParams params;
  params.className = "kpat";
  params.title = "Klondike - 1910230783 \u2014 KPatience";
  params.rect = {40, 30, 936, 747};
  const platform::WindowId game = desktop.createWindow(params);
  desktop.setForegroundWindow(game);

  for (int i = 0; i < 3; ++i) dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Searching for game area: KPatience shows Klondike, not FreeCell");
  EXPECT_FALSE(dialog->gameScreen().IsGameAreaKnown());

  desktop.setTitle(game, "Freecell - 5 \u2014 KPatience");
  for (int i = 0; i < 3; ++i) dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Searching for game area");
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

TEST_F(LoopWithGameTest, AutoPlayStopsAtTheGamesEndUnlessPlayingAgain) {
  settings::settingsRecord.AlwaysPlayAgain = false;
  StartAutoPlay();
  table->session().show(sim::Screen::Score);  // the deal ended: play again shows
  AutoPlayUntil([] { return false; }, 10);
  EXPECT_FALSE(autoPlayOn);
  EXPECT_EQ(dialog->GetText(2), "Games: 1");
  EXPECT_EQ(Button(items::kAutoPlay).normalId(), 150);
}

TEST_F(LoopWithGameTest, AutoPlayGoesOnAtTheGamesEndWhenPlayingAgain) {
  StartAutoPlay();  // AlwaysPlayAgain is on by default
  table->session().show(sim::Screen::Score);
  AutoPlayUntil([] { return false; }, 4);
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
  // The rank box of the place of the table under a game-window point, as the table
  // draws it: a column's card (its visible part decides, later cards lying on top),
  // an empty column's first place, a free cell or a foundation; nothing when the
  // point misses them all.
  std::optional<sim::Rect> RankBoxUnder(const engine::Point& p) {
    platform::WindowRect outer{};
    if (!desktop.windowRect(tableWindow, outer)) return std::nullopt;
    const platform::WindowRect page = desktop.clientRect(tableWindow);
    const int x = p.x - (page.left - outer.left), y = p.y - (page.top - outer.top);
    auto holds = [x, y](const sim::Rect& r) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; };
    const sim::Table& t = table->session().table();
    for (int c = 0; c < sim::kColumns; ++c) {
      const int cards = static_cast<int>(t.column(c).size());
      for (int slot = std::max(cards, 1) - 1; slot >= 0; --slot) {
        sim::Rect r = sim::columnCardRect(c, slot);
        if (slot + 1 < cards) r.bottom = sim::columnCardRect(c, slot + 1).top - 1;
        if (holds(r)) return sim::columnRankBox(c, slot);
      }
    }
    for (int k = 0; k < sim::kCells; ++k) {
      if (holds(sim::freeCellRect(k))) return sim::freeCellRankBox(k);
      if (holds(sim::foundationRect(k))) return sim::foundationRankBox(k);
    }
    return std::nullopt;
  }
  // Where the display's 210 x 160 picture of the table's board picture, drawn at
  // (1, 6), shows the centre of a rectangle of the table's page.
  static QPointF InDisplay(const sim::Rect& r) {
    const sim::Rect board = sim::boardPictureRect();
    return QPointF(1 + ((r.left + r.right) / 2.0 - board.left) * 210.0 / board.width(),
                   6 + ((r.top + r.bottom) / 2.0 - board.top) * 160.0 / board.height());
  }
  // The marker at `m` stands on the point `expected` of the picture, give or take
  // the pixel its rounding may cost.
  static ::testing::AssertionResult Near(QPoint m, QPointF expected) {
    if (std::abs(m.x() - expected.x()) <= 1.5 && std::abs(m.y() - expected.y()) <= 1.5)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "marker at " << m.x() << "," << m.y() << ", expected near "
                                         << expected.x() << "," << expected.y();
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
  // Each marker stands on the rank of the card or place the move takes from or
  // puts to, where the table draws it.
  const engine::Point from = engine::fromPoint.load(), to = engine::toPoint.load();
  ASSERT_TRUE(from.valid());
  ASSERT_TRUE(to.valid());
  const std::optional<sim::Rect> source = RankBoxUnder(from), destination = RankBoxUnder(to);
  ASSERT_TRUE(source.has_value()) << "the move's first point is on no card of the table";
  ASSERT_TRUE(destination.has_value()) << "the move's second point is on no place of the table";
  EXPECT_TRUE(Near(display.markerPoints()[0], InDisplay(*source)));
  EXPECT_TRUE(Near(display.markerPoints()[1], InDisplay(*destination)));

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
  const auto hintMarkers = display.markerPoints();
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
  // Every marker is the hint's own, or gone after its paints: none was placed anew.
  for (std::size_t i = 0; i < hintMarkers.size(); ++i) {
    const QPoint m = display.markerPoints()[i];
    EXPECT_TRUE(m == hintMarkers[i] || m == MivexDisplay::kNoMarker) << "marker " << i;
  }
}

TEST_F(DisplayFeedTest, LosingTheGameWindowWhileHintingClearsThePicture) {
  WatchUntilHint(20);
  MivexDisplay& display = dialog->moveDisplay();
  ASSERT_EQ(display.actions(), std::vector<int>{engine::kActionPlayMove});
  desktop.destroyWindow(tableWindow);
  // The first tick after the loss still reads; the one that finds no game clears.
  for (int i = 0; i < 3 && dialog->GetText(0) != "Game Not Found"; ++i) {
    dialog->OnTimer(TIMER_WATCH);
    WaitForSolver();
  }
  ASSERT_EQ(dialog->GetText(0), "Game Not Found");
  EXPECT_TRUE(display.report().empty());
  EXPECT_TRUE(display.actions().empty());
  for (const QPoint& marker : display.markerPoints()) EXPECT_EQ(marker, MivexDisplay::kNoMarker);
  EXPECT_EQ(Paint(display), PaintOfNothingRead());
}
