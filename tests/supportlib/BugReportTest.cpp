// The support library's bug report window on a real X display: its class and title
// as other programs see them, the files it saves, and the main dialog's watch tick
// pausing while it is open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/CTavrinDlg.h"
#include "app/LoopRules.h"
#include "platform/x11/X11Desktop.h"
#include "support/BugReportWindow.h"
#include "support/Support.h"
#include "support/SupportSources.h"
#include "tests/ui/QtTestSupport.h"

namespace {

// Drives the real report window through BugReport, which comes back only once that window has
// closed. Each test therefore hands its steps to WithReportOpen as a callback, and a timer runs it
// from inside the blocked call. The callback copies what it sees into locals, which the test
// checks afterwards. The tests steer saving by replacing hooks in the shared support::sources(),
// for the folder, the diagnostics and the notice, and TearDown puts the saved set back.
class BugReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }
  void TearDown() override { support::sources() = saved; }

  // Calls BugReport and runs `whileOpen` on the open window, then closes it.
  void WithReportOpen(const std::function<void(support::BugReportWindow&)>& whileOpen) {
    bool ran = false;
    QTimer poll;
    // The handler runs in the event loop that turns while BugReport blocks. `ran` is set before
    // the pump, so a further 50 ms tick arriving during the pump or during `whileOpen` passes the
    // window over and the callback runs once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* report = qobject_cast<support::BugReportWindow*>(w);
        if (report == nullptr || !report->isVisible() || ran) continue;
        ran = true;
        qtsupport::pump(200);  // mapped and known to the window manager
        whileOpen(*report);
        // Without this a callback that leaves the window open would keep BugReport from returning.
        // A window that Save has already closed is left alone.
        if (report->isVisible()) report->reject();
      }
    });
    // Has to be started first, since the next line blocks until the window closes.
    poll.start(50);
    BugReport("hlpmenu", 0);
    // If no report window became visible, the callback's steps were skipped; this makes that a
    // failure.
    EXPECT_TRUE(ran);
  }

  // Copied when the fixture is built, before a test body sets its hooks. Several hooks capture
  // locals of the test by reference, so they must not stay installed after it.
  support::Sources saved = support::sources();
};

// Asks the display's window list instead of Qt. Class and title must match on the same window.
bool ReportWindowListed(platform::X11Desktop& desktop) {
  for (platform::WindowId w : desktop.topLevelWindows())
    if (desktop.windowClass(w) == "libBRDlg" && desktop.windowTitle(w) == "Send Bug Report") return true;
  return false;
}

}  // namespace

TEST_F(BugReportTest, OtherProgramsSeeItsClassAndTitleOnlyWhileItIsOpen) {
  platform::X11Desktop desktop;
  ASSERT_TRUE(desktop.isOpen());
  bool listed = false;
  WithReportOpen([&](support::BugReportWindow&) { listed = ReportWindowListed(desktop); });
  EXPECT_TRUE(listed);
  // Gives the display time to drop the closed window from its list.
  qtsupport::pump(200);
  EXPECT_FALSE(ReportWindowListed(desktop));
}

TEST_F(BugReportTest, SaveWritesTheReportTheDiagnosticsAndThePicture) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  support::sources().diagnostics = [] {
    support::Diagnostics d;
    d.text = "Screen state: 8\nGame area origin: 120,430\n";
    d.savePicture = [](const std::string& path) {
      QImage picture(40, 30, QImage::Format_RGB32);
      picture.fill(QColor(10, 120, 40));
      return picture.save(QString::fromStdString(path), "PNG");
    };
    return d;
  };
  support::sources().chooseFolder = [&folder] { return folder.path(); };
  bool closedBySave = false;
  WithReportOpen([&](support::BugReportWindow& report) {
    report.editor()->setPlainText("The hint pointed at an empty column.");
    report.saveButton()->click();
    // Accepted tells a close made by Save from the reject() in WithReportOpen. It is read here
    // because the window is still within the BugReport call.
    closedBySave = !report.isVisible() && report.result() == QDialog::Accepted;
  });
  EXPECT_TRUE(closedBySave);
  // A file that cannot be opened reads as "(missing)", which sets it apart from an empty one.
  auto read = [&folder](const char* name) {
    QFile f(QDir(folder.path()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(missing)");
  };
  // The topic is the first argument WithReportOpen gives to BugReport. A blank line follows it,
  // and the text gains a closing newline that the editor's text did not have.
  EXPECT_EQ(read(support::kReportFile), "Topic: hlpmenu\n\nThe hint pointed at an empty column.\n");
  EXPECT_EQ(read(support::kDiagnosticsFile), "Screen state: 8\nGame area origin: 120,430\n");
  const QImage picture(QDir(folder.path()).filePath(support::kPictureFile));
  EXPECT_EQ(picture.size(), QSize(40, 30));
  // PNG is lossless, so the fill colour must come back exactly.
  EXPECT_EQ(picture.pixelColor(5, 5), QColor(10, 120, 40));
}

TEST_F(BugReportTest, AFolderThatCannotBeWrittenKeepsTheWindowOpenAndSaysSo) {
  QTemporaryDir folder;
  QFile blocker(QDir(folder.path()).filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A regular file where the folder should be: not writable even for the superuser.
  support::sources().chooseFolder = [&folder] { return QDir(folder.path()).filePath("file"); };
  support::sources().diagnostics = {};
  bool stillOpen = false;
  QString status;
  WithReportOpen([&](support::BugReportWindow& report) {
    report.saveButton()->click();
    // Both values are taken before WithReportOpen rejects the window; afterwards it would be
    // closed in any case.
    stillOpen = report.isVisible();
    status = report.statusText();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(status.startsWith("Cannot write into")) << status.toStdString();
}

TEST_F(BugReportTest, TheWatchTickPausesWhileTheReportIsOpen) {
  platform::X11Desktop desktop;
  ASSERT_TRUE(desktop.isOpen());
  CTavrinDlg dialog(desktop);
  ASSERT_TRUE(qtsupport::showAndWait(dialog));
  QString during;
  WithReportOpen([&](support::BugReportWindow&) {
    dialog.SetText(0, "before", false);
    // The tick is called directly, so the result does not depend on when a real timer fires. If
    // the tick did its work, "before" would be overwritten.
    dialog.OnTimer(app::TIMER_WATCH);
    during = dialog.GetText(0);
  });
  EXPECT_EQ(during, "before");
  qtsupport::pump(200);
  // The same call now changes the text, which shows that the pause has ended and that "before"
  // survived because of the open report.
  dialog.OnTimer(app::TIMER_WATCH);
  EXPECT_EQ(dialog.GetText(0), "Game Not Found");  // no game on this display
}

TEST_F(BugReportTest, LaterReportsInTheSameFolderKeepTheEarlierFilesAndSayWhereTheyWent) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QDir dir(folder.path());
  // Someone else's picture under the first report's picture name.
  QFile foreign(dir.filePath(support::kPictureFile));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("keep");
  foreign.close();
  support::sources().chooseFolder = [&folder] { return folder.path(); };
  support::sources().diagnostics = [] {
    support::Diagnostics d;
    d.text = "Screen state: 8\n";
    return d;
  };
  QStringList notices;
  support::sources().notice = [&notices](const QString& text) { notices << text; };
  QStringList statuses;
  // The foreign picture takes the unnumbered set, so "first" gets number 2; that report then
  // occupies 2, and "second" gets 3.
  for (const char* text : {"first", "second"}) {
    WithReportOpen([&](support::BugReportWindow& report) {
      report.editor()->setPlainText(text);
      report.saveButton()->click();
      statuses << report.statusText();
    });
  }
  auto read = [&dir](const QString& name) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(missing)");
  };
  EXPECT_EQ(read("game-window.png"), "keep");
  // The unnumbered name is passed over even though this report has no picture of its own.
  EXPECT_EQ(read("bug-report.txt"), "(missing)") << "its picture's name was taken";
  EXPECT_EQ(read("bug-report (2).txt"), "Topic: hlpmenu\n\nfirst\n");
  EXPECT_EQ(read("diagnostics (2).txt"), "Screen state: 8\n");
  EXPECT_EQ(read("bug-report (3).txt"), "Topic: hlpmenu\n\nsecond\n");
  EXPECT_EQ(read("diagnostics (3).txt"), "Screen state: 8\n");
  const QStringList said = {"Bug report saved as " + dir.filePath("bug-report (2).txt") + " (no game picture)",
                            "Bug report saved as " + dir.filePath("bug-report (3).txt") + " (no game picture)"};
  // The same sentence must reach the notice hook and the window's own status text, once for each
  // report.
  EXPECT_EQ(notices, said);
  EXPECT_EQ(statuses, said);
}
