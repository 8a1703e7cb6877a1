// Minimizing to the tray on a real X display: first with no tray on the desktop,
// then with Debian's trayer as the system tray, driven with xdotool as a person would.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <functional>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "app/LoopRules.h"
#include "app/MenuIds.h"
#include "platform/virtual/VirtualDesktop.h"
#include "settings/Settings.h"
#include "tests/ui/QtTestSupport.h"

using namespace app;

namespace {

// The X window of the tray icon, embedded in the tray; 0 when there is none.
WId IconWindow() {
  for (QWidget* w : QApplication::allWidgets())
    if (QByteArray(w->metaObject()->className()) == "QSystemTrayIconSys" && w->isVisible()) return w->winId();
  return 0;
}

// Runs xdotool with the arguments; false when it is missing or fails.
bool Xdotool(const QStringList& args) {
  return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// Clicks on the tray icon, up to three times, until `done` holds: on a loaded
// display the tray can still be taking the icon in when the first click comes, as
// a person who clicks again sees. False when xdotool failed or nothing came of it.
bool ClickIconUntil(WId icon, const QStringList& click, const std::function<bool()>& done) {
  const QStringList moveThere = {"mousemove", "--window", QString::number(icon), "8", "8"};
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!Xdotool(moveThere + click)) return false;
    if (qtsupport::waitFor(done, 5000)) return true;
  }
  return false;
}

// Where the window system shows the window's client area, as xdotool reports it.
QPoint PlaceOnScreen(WId window) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {"getwindowgeometry", QString::number(window)});
  xdotool.waitForFinished(5000);
  const QString out = QString::fromLocal8Bit(xdotool.readAllStandardOutput());
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+)")).match(out);
  return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint(-1, -1);
}

class TrayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }
  static void TearDownTestSuite() {
    if (tray_ != nullptr) {
      tray_->kill();
      tray_->waitForFinished(3000);
      delete tray_;
      tray_ = nullptr;
    }
  }
  void SetUp() override {
    autoPlayOn = false;
    dialog = std::make_unique<CTavrinDlg>(desktop);
    dialog->fontDpiSum = [] { return 192; };
    dialog->move(200, 200);
    ASSERT_TRUE(qtsupport::showAndWait(*dialog));
    settings::settingsRecord = {};
  }
  void TearDown() override {
    dialog.reset();
    settings::settingsRecord = {};
  }
  static bool StartTray() {
    if (tray_ != nullptr) return true;
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty()) return false;
    tray_ = new QProcess;
    tray_->start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "request",
                                            "--height", "32", "--SetDockType", "true"});
    return tray_->waitForStarted(5000) && qtsupport::waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
  }
  void Minimize() {
    dialog->showMinimized();
    EXPECT_TRUE(qtsupport::waitFor([this] { return dialog->isMinimized() || dialog->isHidden(); }));
  }

  static QProcess* tray_;
  platform::VirtualDesktop desktop{1280, 1024};
  std::unique_ptr<CTavrinDlg> dialog;
};
QProcess* TrayTest::tray_ = nullptr;

}  // namespace

// Runs first: no tray host has been started yet.
TEST_F(TrayTest, WithoutATrayMinimizingOnlyMinimizes) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  settings::settingsRecord.MinimizeToTray = true;
  Minimize();
  qtsupport::pump(600);  // well past the 100 ms tray-hide tick
  EXPECT_FALSE(dialog->timers().IsArmed(TIMER_TRAY_HIDE));
  EXPECT_TRUE(dialog->isVisible()) << "a hidden window without a tray icon would be lost";
  EXPECT_FALSE(dialog->trayIcon()->isVisible());
}

TEST_F(TrayTest, WithTheOptionClearMinimizingLeavesNoIcon) {
  ASSERT_TRUE(StartTray()) << "trayer is needed (scripts/install-deps)";
  settings::settingsRecord.MinimizeToTray = false;
  Minimize();
  qtsupport::pump(600);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->trayIcon()->isVisible());
  EXPECT_FALSE(dialog->timers().IsArmed(TIMER_TRAY_HIDE));
}

TEST_F(TrayTest, HideToTrayThenDoubleClickAndContextMenu) {
  ASSERT_TRUE(StartTray()) << "trayer is needed (scripts/install-deps)";
  settings::settingsRecord.MinimizeToTray = true;
  Minimize();
  ASSERT_TRUE(qtsupport::waitFor([this] { return dialog->isHidden() && dialog->trayIcon()->isVisible(); }));
  EXPECT_EQ(dialog->trayIcon()->toolTip(), "Freecell Mivex");
  EXPECT_FALSE(dialog->trayIcon()->icon().isNull());
  EXPECT_TRUE(dialog->timers().IsArmed(TIMER_WATCH)) << "the loop goes on while hidden";

  // The icon is on the tray; a person right-clicks it, then double-clicks it.
  const WId icon = IconWindow();
  ASSERT_NE(icon, 0u);
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      << "xdotool is needed (scripts/install-deps)";
  ASSERT_TRUE(ClickIconUntil(icon, {"click", "3"}, [this] { return dialog->trayMenu()->isVisible(); }))
      << "a right click on the icon opened no menu";
  QStringList shown;
  for (QAction* a : dialog->trayMenu()->actions())
    if (!a->isSeparator()) shown << a->text();
  EXPECT_EQ(shown, QStringList({"Restore", "Options", "Statistics", "Exit"}));
  Xdotool({"key", "Escape"});  // closes the menu as a person would
  ASSERT_TRUE(qtsupport::waitFor([this] { return !dialog->trayMenu()->isVisible(); }));
  qtsupport::pump(300);

  EXPECT_TRUE(ClickIconUntil(icon, {"click", "--repeat", "2", "--delay", "60", "1"},
                             [this] { return dialog->isVisible() && !dialog->trayIcon()->isVisible(); }))
      << "a double click on the icon did not bring the dialog back";
  // The window manager reports the end of the minimised state a moment after the
  // dialog shows again.
  EXPECT_TRUE(qtsupport::waitFor([this] { return !dialog->isMinimized(); })) << "the dialog came back minimised";
}

TEST_F(TrayTest, ExitFromTheTrayEndsTheDialogAndRemovesTheIcon) {
  ASSERT_TRUE(StartTray()) << "trayer is needed (scripts/install-deps)";
  settings::settingsRecord.MinimizeToTray = true;
  Minimize();
  ASSERT_TRUE(qtsupport::waitFor([this] { return dialog->isHidden() && dialog->trayIcon()->isVisible(); }));
  bool finished = false;
  QObject::connect(dialog.get(), &QDialog::finished, [&finished] { finished = true; });
  dialog->MenuCommand(menu::ID_APP_EXIT)->trigger();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(dialog->trayIcon()->isVisible());
}

TEST_F(TrayTest, RestoreFromTheTrayMenu) {
  ASSERT_TRUE(StartTray()) << "trayer is needed (scripts/install-deps)";
  settings::settingsRecord.MinimizeToTray = true;
  Minimize();
  ASSERT_TRUE(qtsupport::waitFor([this] { return dialog->isHidden() && dialog->trayIcon()->isVisible(); }));
  dialog->MenuCommand(menu::ID_RESTORE)->trigger();
  EXPECT_TRUE(qtsupport::waitFor([this] { return dialog->isVisible() && !dialog->isMinimized(); }));
  EXPECT_FALSE(dialog->trayIcon()->isVisible());
}

TEST_F(TrayTest, StatisticsFromTheTrayMenuShowWhileTheDialogStaysInTheTray) {
  ASSERT_TRUE(StartTray()) << "trayer is needed (scripts/install-deps)";
  settings::settingsRecord.MinimizeToTray = true;
  Minimize();
  ASSERT_TRUE(qtsupport::waitFor([this] { return dialog->isHidden() && dialog->trayIcon()->isVisible(); }));
  dialog->MenuCommand(menu::ID_TRAY_STATISTICS)->trigger();
  CStatisticsDlg* window = dialog->statisticsWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(qtsupport::waitFor(
      [window] { return window->windowHandle() != nullptr && window->windowHandle()->isExposed(); }));
  EXPECT_EQ(window->sessionLine(), "This session: 0 games, 0 won");
  EXPECT_TRUE(dialog->isHidden());
  EXPECT_TRUE(dialog->trayIcon()->isVisible());
}

TEST_F(TrayTest, ComesBackFromTheTrayWhereTheUserLeftIt) {
  ASSERT_TRUE(StartTray()) << "trayer is needed (scripts/install-deps)";
  settings::settingsRecord.MinimizeToTray = true;
  // As in a run with no kept place and no game window: the program never placed
  // the dialog itself, the window system did.
  dialog->setAttribute(Qt::WA_Moved, false);
  // The person drags the dialog away from where it opened.
  ASSERT_TRUE(Xdotool({"windowmove", QString::number(dialog->winId()), "610", "430"}));
  ASSERT_TRUE(qtsupport::waitFor(
      [this] { return PlaceOnScreen(dialog->winId()) != QPoint(-1, -1) && dialog->pos().x() > 500; }));
  qtsupport::pump(200);
  const QPoint before = PlaceOnScreen(dialog->winId());
  ASSERT_GT(before.x(), 500);
  Minimize();
  ASSERT_TRUE(qtsupport::waitFor([this] { return dialog->isHidden() && dialog->trayIcon()->isVisible(); }));
  dialog->MenuCommand(menu::ID_RESTORE)->trigger();
  ASSERT_TRUE(qtsupport::waitFor([this] { return dialog->isVisible() && !dialog->isMinimized(); }));
  EXPECT_TRUE(qtsupport::waitFor([&] { return PlaceOnScreen(dialog->winId()) == before; }, 3000))
      << "back at " << PlaceOnScreen(dialog->winId()).x() << "," << PlaceOnScreen(dialog->winId()).y() << " instead of "
      << before.x() << "," << before.y();
}
