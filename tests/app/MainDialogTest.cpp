// The main dialog on a real display, working through a virtual desktop that
// holds no game window.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "app/LoopRules.h"
#include "gamescreen/ReaderState.h"
#include "platform/virtual/VirtualDesktop.h"
#include "settings/Settings.h"
#include "tests/ui/QtTestSupport.h"
#include "ui/DialogItems.h"

using namespace app;
namespace items = ui::items;

namespace {

// Fixture whose tests share state beyond their own members: autoPlayOn, playHintPending and
// settings::settingsRecord are globals that outlive a test. SetUp clears the two flags before each
// test, while the settings are cleared by Open() and again by TearDown, so one test's choices
// cannot leak into the next.
class MainDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    autoPlayOn = false;
    playHintPending = false;
    desktop.setTickCount(100000);
  }
  void TearDown() override { settings::settingsRecord = {}; }

  // Creates and shows the dialog; `dpiSum` stands for the screen's pixels per inch.
  CTavrinDlg& Open(int dpiSum = 192) {
    // The new dialog is built before the assignment destroys the previous one, so a reference from
    // an earlier Open() dangles after a second call.
    dialog = std::make_unique<CTavrinDlg>(desktop);
    // Has to be replaced before the dialog is shown, because the client size the tests expect
    // depends on this sum.
    dialog->fontDpiSum = [dpiSum] { return dpiSum; };
    dialog->move(60, 60);
    EXPECT_TRUE(qtsupport::showAndWait(*dialog));
    // Comes after construction and showing, so values loaded by then are dropped. A test that
    // needs a setting must therefore set it after Open(), as the play time test does.
    settings::settingsRecord = {};  // whatever Zelkor.ini the test folder holds
    return *dialog;
  }
  // Where an item lies on the skin (the menu bar runs above the skin, margins of wood
  // beside it).
  QRect Item(int id) {
    // Subtracting the skin's origin makes expectations independent of menu bar and margins: with
    // SkinLeft 10 and SkinTop 25, an item at (17, 264) comes out as (7, 239).
    return dialog->GetDlgItem(id)->geometry().translated(-dialog->SkinLeft(), -dialog->SkinTop());
  }
  // The cast is unchecked, so pass only ids whose item really is a CBitmapBtn; another kind of
  // item would be undefined behaviour.
  CBitmapBtn& Button(int id) { return *static_cast<CBitmapBtn*>(dialog->GetDlgItem(id)); }

  // Declared before the dialog, and so destroyed after it, because the dialog works through this
  // desktop for its whole life.
  platform::VirtualDesktop desktop{1280, 1024};
  std::unique_ptr<CTavrinDlg> dialog;
};

}  // namespace

TEST_F(MainDialogTest, InitialisationLaysOutTheDialogAndArmsTheWatch) {
  CTavrinDlg& dlg = Open();
  EXPECT_EQ(dlg.windowTitle(), "Freecell Mivex 3.7 - Pogo version");
  EXPECT_EQ(dlg.ClientSize(), QSize(227, 330));
  EXPECT_EQ(Item(items::kShowHint), QRect(7, 239, 104, 32));
  EXPECT_EQ(Item(items::kPlayHint), QRect(7, 273, 104, 32));
  EXPECT_EQ(Item(items::kAutoPlay), QRect(117, 239, 104, 32));
  EXPECT_EQ(Item(items::kCollapse), QRect(117, 273, 104, 32));
  // Anchored to the bottom right corner: 227 - 75 = 152 and 330 - 17 = 313, which leaves 4 pixels
  // free on the right and 3 below.
  EXPECT_EQ(Item(items::kHiddenText), QRect(227 - 75, 330 - 17, 71, 14));
  EXPECT_FALSE(dlg.GetDlgItem(items::kHiddenText)->isVisible());
  EXPECT_FALSE(dlg.GetDlgItem(items::kTest)->isVisible());

  EXPECT_EQ(dlg.GetText(2), "Games: 0");
  EXPECT_EQ(dlg.GetText(4), "Wins: 0");
  EXPECT_TRUE(dlg.stepReady());
  EXPECT_FALSE(dlg.clockEnabled());
  EXPECT_EQ(emptyReportTemplate, std::string(20, '.'));
  EXPECT_EQ(dlg.timers().Period(TIMER_WATCH), 500);
  EXPECT_EQ(dlg.timers().Period(TIMER_CLOCK_ENABLE), 60000);
  for (int id : {TIMER_AUTOPLAY_STEP, TIMER_PLAY_TIME, TIMER_CLOCK, TIMER_KEEP_FRONT, TIMER_SHOW_WHEN_SOLVED,
                 TIMER_PLAY_WHEN_SOLVED})
    EXPECT_FALSE(dlg.timers().IsArmed(id)) << "timer " << id;
  EXPECT_EQ(Button(items::kShowHint).currentLook(), CBitmapBtn::Look::Hover);  // the default button
}

TEST_F(MainDialogTest, LargeFontsEnlargeTheDialogAndTheDisplay) {
  struct Case {
    int dpiSum;
    QSize size;
  };
  for (const Case c : {Case{240, {233, 389}}, Case{288, {233, 399}}, Case{384, {233, 458}}}) {
    CTavrinDlg& dlg = Open(c.dpiSum);
    EXPECT_EQ(dlg.ClientSize(), c.size) << "sum " << c.dpiSum;
    EXPECT_EQ(Item(items::kDisplay), QRect(8, 11, 220, 180)) << "sum " << c.dpiSum;
  }
  Open(192);
  // At the ordinary sum of 192 the display keeps the same corner as with large fonts, and only its
  // size differs.
  EXPECT_EQ(Item(items::kDisplay).topLeft(), QPoint(8, 11));
  EXPECT_NE(Item(items::kDisplay).size(), QSize(220, 180));
}

TEST_F(MainDialogTest, WatchTickWithoutAGameSaysSoAndRearms) {
  CTavrinDlg& dlg = Open();
  dlg.OnTimer(TIMER_WATCH);
  EXPECT_EQ(dlg.GetText(0), "Game Not Found");
  EXPECT_EQ(dlg.timers().Period(TIMER_WATCH), 500);
}

TEST_F(MainDialogTest, WatchTickPausesWhileTheBugReportWindowIsOpen) {
  CTavrinDlg& dlg = Open();
  platform::VirtualDesktop::WindowParams report;
  report.className = "libBRDlg";
  report.title = "Send Bug Report";
  report.rect = {100, 100, 500, 400};
  const platform::WindowId w = desktop.createWindow(report);
  // A marker text: if the tick went on to look for the game, it would overwrite this with "Game
  // Not Found".
  dlg.SetText(0, "before", false);
  dlg.OnTimer(TIMER_WATCH);
  EXPECT_EQ(dlg.GetText(0), "before");
  EXPECT_EQ(dlg.timers().Period(TIMER_WATCH), 500);  // re-armed all the same
  // The same tick with the window gone writes the message, which proves that the report window
  // alone held it back.
  desktop.destroyWindow(w);
  dlg.OnTimer(TIMER_WATCH);
  EXPECT_EQ(dlg.GetText(0), "Game Not Found");
}

TEST_F(MainDialogTest, PlayControlsDoNothingWithoutAGame) {
  CTavrinDlg& dlg = Open();
  desktop.setCursor({300, 300});
  dlg.OnAutoPlay();
  dlg.OnShowHint();
  dlg.OnPlayHint();
  EXPECT_FALSE(autoPlayOn);
  EXPECT_FALSE(playHintPending);
  EXPECT_TRUE(desktop.inputLog().empty());  // the cursor was not moved
  for (int id : {TIMER_AUTOPLAY_STEP, TIMER_CLOCK, TIMER_KEEP_FRONT, TIMER_SHOW_WHEN_SOLVED})
    EXPECT_FALSE(dlg.timers().IsArmed(id)) << "timer " << id;
  EXPECT_EQ(Button(items::kAutoPlay).normalId(), 150);
}

TEST_F(MainDialogTest, CollapseTwiceRestoresEveryPosition) {
  CTavrinDlg& dlg = Open();
  const int ids[] = {items::kAutoPlay, items::kShowHint, items::kPlayHint, items::kCollapse};
  std::map<int, QRect> start;
  for (int id : ids) start[id] = Item(id);
  const QSize startSize = dlg.ClientSize();

  dlg.OnCollapse();
  // The client height drops from 330 to 98, and the buttons rise by the same 232, so kShowHint
  // moves from y 239 to 7 and stays in view.
  EXPECT_EQ(dlg.ClientSize(), startSize - QSize(0, 232));
  for (int id : ids) EXPECT_EQ(Item(id), start[id].translated(0, -232)) << "item " << id;
  EXPECT_FALSE(dlg.moveDisplay().isVisible());
  EXPECT_FALSE(dlg.isExpanded());
  EXPECT_EQ(dlg.collapseHeight, 232);
  EXPECT_FALSE(Button(items::kShowHint).isEnabled());
  EXPECT_EQ(Button(items::kCollapse).normalId(), 141);  // EXPAND
  EXPECT_EQ(Button(items::kCollapse).text(), "Expand");
  // The slot follows the bottom edge: 330 - 232 - 19 = 79, and with a height of 17 it ends 2
  // pixels above the new bottom at 98.
  EXPECT_EQ(dlg.SlotRect(0).translated(-dlg.SkinLeft(), -dlg.SkinTop()), QRect(9, 330 - 232 - 19, 143, 17));

  dlg.OnCollapse();
  EXPECT_EQ(dlg.ClientSize(), startSize);
  for (int id : ids) EXPECT_EQ(Item(id), start[id]) << "item " << id;
  EXPECT_TRUE(dlg.moveDisplay().isVisible());
  EXPECT_TRUE(dlg.isExpanded());
  EXPECT_TRUE(Button(items::kShowHint).isEnabled());
  EXPECT_EQ(Button(items::kCollapse).normalId(), 138);
  EXPECT_EQ(Button(items::kCollapse).text(), "Collapse");
}

TEST_F(MainDialogTest, ClockLineStaysEmptyUntilEnabled) {
  CTavrinDlg& dlg = Open();
  // The handler is called directly, though the clock timer is not armed yet, to show that the tick
  // itself checks whether the clock is enabled.
  dlg.OnTimer(TIMER_CLOCK);
  EXPECT_EQ(dlg.GetText(1), "");
  dlg.OnTimer(TIMER_CLOCK_ENABLE);
  EXPECT_TRUE(dlg.clockEnabled());
  // Enabling happens once, so the timer does not stay armed after its first tick.
  EXPECT_FALSE(dlg.timers().IsArmed(TIMER_CLOCK_ENABLE));
}

TEST_F(MainDialogTest, PlayTimeLimitSwitchesPlayingAgainOff) {
  CTavrinDlg& dlg = Open();
  settings::settingsRecord.AlwaysPlayAgain = true;
  dlg.OnTimer(TIMER_PLAY_TIME);
  EXPECT_FALSE(settings::settingsRecord.AlwaysPlayAgain);
  EXPECT_FALSE(dlg.timers().IsArmed(TIMER_PLAY_TIME));
}

TEST_F(MainDialogTest, StatisticsCountNoGameThatWasNeverSeenInPlay) {
  CTavrinDlg& dlg = Open();
  // The loop below feeds ended, empty, ended, so the end screen appears twice, once with a blank
  // report just before it; neither may count as a game.
  std::string ended(20, '.');
  ended[12] = 'X';
  gamescreen::gameWon = true;
  // No game window in front at any time: a play-again screen is no game seen in play.
  for (const std::string& report : {ended, std::string(20, '.'), ended}) dlg.UpdateStatistics(report);
  EXPECT_EQ(dlg.gamesPlayed(), 0);
  EXPECT_EQ(dlg.gamesWon(), 0);
  EXPECT_EQ(dlg.GetText(2), "Games: 0");
  EXPECT_EQ(dlg.GetText(4), "Wins: 0");
  EXPECT_TRUE(gamescreen::gameWon);  // left to the reader
  // Reset by hand because gameWon is a global that neither SetUp nor TearDown touches.
  gamescreen::gameWon = false;
}

// Keeps a picture of the dialog, as the X server shows it, in the build folder.
TEST_F(MainDialogTest, ScreenshotOfTheDialog) {
  CTavrinDlg& dlg = Open();
  // Puts the "Game Not Found" text into the picture; the pump that follows lets the repaint reach
  // the screen before it is grabbed.
  dlg.OnTimer(TIMER_WATCH);
  qtsupport::pump(200);

  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect frame = dlg.frameGeometry();
  // Window 0 means the whole screen, so the frame's global coordinates select the area and the
  // title bar is included.
  const QImage shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
  const QString folder = QStringLiteral(MIVEX_BINARY_DIR) + "/screenshots";
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(shot.save(folder + "/main-dialog.png"));

  // The client area on the screen is what the dialog painted.
  const QPoint client = dlg.mapToGlobal(QPoint(0, 0)) - frame.topLeft();
  // Both images are converted to RGB32 so that differences in format or alpha do not count as
  // differing pixels.
  const QImage onScreen = shot.copy(QRect(client, dlg.size())).convertToFormat(QImage::Format_RGB32);
  const QImage painted = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // An assertion that ends the test, since the loops index both images by the painted size.
  ASSERT_EQ(onScreen.size(), painted.size());
  int differing = 0;
  for (int y = 0; y < painted.height(); ++y)
    for (int x = 0; x < painted.width(); ++x) differing += onScreen.pixel(x, y) != painted.pixel(x, y);
  EXPECT_EQ(differing, 0);

  dlg.OnCollapse();
  qtsupport::pump(200);
  // Read again after collapsing, because the earlier frame still has the expanded height.
  const QRect small = dlg.frameGeometry();
  ASSERT_TRUE(screen->grabWindow(0, small.x(), small.y(), small.width(), small.height())
                  .toImage()
                  .save(folder + "/main-dialog-collapsed.png"));
}
