// What the main dialog hands its move display: the hint loop places the markers of
// the engine's move on the table picture, and auto-play renews only the report.

#include <gtest/gtest.h>

#include <QImage>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "app/LoopRules.h"
#include "engine/Engine.h"
#include "platform/virtual/VirtualDesktop.h"
#include "settings/Settings.h"
#include "sim/host/Hosting.h"
#include "tests/ui/QtTestSupport.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

using namespace app;

namespace {

// The table of deal 1 on a virtual desktop, the dialog with hints always on.
class DisplayFeedTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    autoPlayOn = false;
    playHintPending = false;
    desktop.setTickCount(1000000);
    sim::Options options;
    options.dealsGiven = true;
    options.firstDeal = options.lastDeal = 1;
    table = std::make_shared<sim::TableContent>(options, [this] { return desktop.tickCount(); });
    table->session().open(sim::Screen::Table, desktop.tickCount());
    desktop.setForegroundWindow(sim::hostPlainWindow(desktop, 40, 30, table));
    dialog = std::make_unique<CTavrinDlg>(desktop);
    dialog->fontDpiSum = [] { return 192; };
    ASSERT_TRUE(qtsupport::showAndWait(*dialog));
    settings::settingsRecord = {};  // AlwaysHint on
  }
  void TearDown() override {
    if (autoPlayOn) dialog->OnAutoPlay();
    WaitForSolver();
    dialog.reset();
    settings::settingsRecord = {};
  }
  static void WaitForSolver() {
    for (int i = 0; i < 3000 && engine::solverBusy.load(); ++i) qtsupport::pump(5);
  }
  // Watch ticks until the engine's move shows, at most n.
  void WatchUntilHint(int n) {
    for (int i = 0; i < n; ++i) {
      dialog->OnTimer(TIMER_WATCH);
      WaitForSolver();
      if (dialog->moveDisplay().actions() == std::vector<int>{engine::kActionPlayMove}) return;
    }
  }
  // Where the display puts the marker of a move point.
  QPoint Mapped(const engine::Point& p) {
    const gamescreen::Rect r = dialog->gameScreen().boardPictureRect();
    const double sx = 210.0 / (r.right - r.left + 1), sy = 160.0 / (r.bottom - r.top + 1);
    return QPoint(static_cast<int>((p.x - r.left) * sx + 1), static_cast<int>((p.y - r.top) * sy + 6));
  }
  QImage Paint() {
    MivexDisplay& d = dialog->moveDisplay();
    QImage image(d.size(), QImage::Format_RGB32);
    d.render(&image);
    return image;
  }

  platform::VirtualDesktop desktop{1280, 1024};
  std::shared_ptr<sim::TableContent> table;
  std::unique_ptr<CTavrinDlg> dialog;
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

  // The painted display holds the table picture, not the bare skin.
  const QImage skin = ui::loadResourceImage(156).convertToFormat(QImage::Format_RGB32);
  const QImage painted = Paint();
  int changed = 0;
  for (int y = 6; y < 166; ++y)
    for (int x = 1; x < 211; ++x)
      changed += painted.pixel(x, y) != skin.pixel(x + ui::layout::kDisplayX, y + ui::layout::kDisplayY);
  EXPECT_GT(changed, 210 * 160 / 6);
}

TEST_F(DisplayFeedTest, AutoPlayRenewsOnlyTheReport) {
  WatchUntilHint(20);
  MivexDisplay& display = dialog->moveDisplay();
  ASSERT_EQ(display.actions(), std::vector<int>{engine::kActionPlayMove});
  const engine::Point hinted = engine::fromPoint.load();
  const int movesBefore = table->session().moves();

  dialog->OnAutoPlay();
  ASSERT_TRUE(autoPlayOn);
  for (int i = 0; i < 20 && table->session().moves() == movesBefore; ++i) {
    dialog->OnTimer(TIMER_AUTOPLAY_STEP);
    WaitForSolver();
    if (dialog->timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
    desktop.advance(700);
  }
  ASSERT_GT(table->session().moves(), movesBefore);
  // A step reads the moved table and solves its next move: the display gets the new
  // report but no marker of the new move.
  dialog->OnTimer(TIMER_AUTOPLAY_STEP);
  WaitForSolver();
  if (dialog->timers().IsArmed(TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(TIMER_PLAY_WHEN_SOLVED);
  EXPECT_EQ(display.report(), dialog->gameScreen().lastReport());
  const engine::Point next = engine::fromPoint.load();
  ASSERT_TRUE(next.valid());
  ASSERT_NE(next, hinted);
  EXPECT_NE(display.markerPoints()[0], Mapped(next));
}
