// The windows the assistant opens, with the assistant always on top, on Xvfb with
// openbox: each one is stacked above the assistant and lies inside the screen's
// free area. The same tests run again with QT_SCALE_FACTOR=2, where the windows
// are twice as large.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/CTavrinDlg.h"
#include "app/DialogKeeper.h"
#include "app/MenuIds.h"
#include "platform/virtual/VirtualDesktop.h"
#include "settings/CProgramOptions.h"
#include "support/BugReportWindow.h"
#include "support/InstructionsWindow.h"
#include "support/SupportSources.h"
#include "tests/app/XWindowFrame.h"
#include "tests/ui/QtTestSupport.h"
#include "ui/CAboutDlg.h"

using namespace app::menu;

namespace {

// The window manager's stacking order, bottom first, as other programs read it.
std::vector<WId> Stacking() {
  QProcess xprop;
  xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
  EXPECT_TRUE(xprop.waitForFinished(10000));
  std::vector<WId> ids;
  const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
  for (const auto& m : QRegularExpression("0x[0-9a-f]+").globalMatch(out)) ids.push_back(m.captured().toULongLong(nullptr, 16));
  return ids;
}

class DialogsAboveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }
  void SetUp() override {
    dialog = std::make_unique<CTavrinDlg>(desktop);
    // Near the screen's bottom right corner: a window centred on it would stick out.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    dialog->move(area.right() - 240, area.bottom() - 380);
    ASSERT_TRUE(qtsupport::showAndWait(*dialog));
    dialog->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
    qtsupport::pump(300);
  }
  void TearDown() override {
    dialog.reset();
    support::sources() = saved;
  }

  // Runs `open` (which may wait, as a modal dialog does) and checks the first
  // visible window of type T while it is open, then closes it.
  template <class T>
  void CheckWhileOpen(const std::function<void()>& open, const char* what) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<T*>(w);
        if (window == nullptr || w == dialog.get() || !window->isVisible() || seen) continue;
        seen = true;
        poll.stop();
        qtsupport::pump(500);  // mapped, framed and stacked
        CheckAboveAndInside(*window, what);
        window->close();
      }
    });
    poll.start(50);
    open();
    // A window that does not wait (the instructions) is seen once the loop runs.
    EXPECT_TRUE(qtsupport::waitFor([&seen] { return seen; })) << what << " did not open";
    qtsupport::pump(100);
  }

  void CheckAboveAndInside(QWidget& window, const char* what) {
    const std::vector<WId> stack = Stacking();
    const auto at = [&stack](WId id) { return std::find(stack.begin(), stack.end(), id) - stack.begin(); };
    ASSERT_LT(at(window.winId()), static_cast<long>(stack.size())) << what << " is not listed";
    ASSERT_LT(at(dialog->winId()), static_cast<long>(stack.size()));
    EXPECT_GT(at(window.winId()), at(dialog->winId())) << what << " is stacked below the assistant";
    // In the screen's pixels: Qt's logical ones are twice as large at scale 2.
    const qreal scale = window.devicePixelRatioF();
    const QRect logical = window.screen()->availableGeometry();
    const QRect area(logical.topLeft() * scale, logical.size() * scale);
    xframe::Frame frame{};
    ASSERT_TRUE(qtsupport::waitFor([&] { return (frame = xframe::frameOf(window)).titleHeight > 0; })) << what;
    EXPECT_TRUE(area.contains(frame.outer)) << what << " at " << frame.outer.x() << "," << frame.outer.y() << " size "
                                             << frame.outer.width() << "x" << frame.outer.height() << " outside "
                                             << area.width() << "x" << area.height();
  }

  platform::VirtualDesktop desktop{1280, 1024};
  std::unique_ptr<CTavrinDlg> dialog;
  support::Sources saved = support::sources();
};

}  // namespace

TEST_F(DialogsAboveTest, TheBugReportOpensAboveTheAssistantAndOnScreen) {
  CheckWhileOpen<support::BugReportWindow>([this] { dialog->MenuCommand(ID_BUG_REPORT)->trigger(); }, "bug report");
}

TEST_F(DialogsAboveTest, TheOptionsDialogOpensAboveTheAssistantAndOnScreen) {
  CheckWhileOpen<settings::CProgramOptions>([this] { dialog->MenuCommand(ID_OPTIONS)->trigger(); }, "options");
}

TEST_F(DialogsAboveTest, TheAboutBoxOpensAboveTheAssistantAndOnScreen) {
  CheckWhileOpen<CAboutDlg>([this] { dialog->MenuCommand(ID_ABOUT)->trigger(); }, "about box");
}

TEST_F(DialogsAboveTest, TheInstructionsWindowOpensAboveTheAssistantAndOnScreen) {
  CheckWhileOpen<support::InstructionsWindow>([this] { support::showInstructionsWindow(dialog.get()); },
                                              "instructions");
}

TEST_F(DialogsAboveTest, AWindowOpenedWithoutParentIsKeptAboveAndOnScreenToo) {
  // Like a file chooser that a dialog opens without naming its parent.
  QDialog loose;
  CheckWhileOpen<QDialog>(
      [&loose] {
        loose.resize(3000, 3000);
        loose.move(-500, 2000);
        loose.show();
      },
      "parentless dialog");
}

TEST(FitInsideTest, MovesAndShrinksIntoTheArea) {
  const QRect area(0, 0, 1280, 1000);
  struct Case {
    QRect frame, fitted;
  };
  const Case cases[] = {{{100, 100, 400, 300}, {100, 100, 400, 300}},
                        {{1100, 900, 400, 300}, {880, 700, 400, 300}},
                        {{-50, -20, 400, 300}, {0, 0, 400, 300}},
                        {{500, 500, 2000, 300}, {0, 500, 1280, 300}},
                        {{500, 500, 300, 5000}, {500, 0, 300, 1000}}};
  for (const Case& c : cases) EXPECT_EQ(app::FitInside(c.frame, area), c.fitted) << c.frame.x() << "," << c.frame.y();
}
