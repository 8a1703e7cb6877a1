// The support library's pages when no browser opens them: the status line's notice
// names the page and its address, the address is on the clipboard, and the
// instructions come up in a window of their own. The opener is the real xdg-open
// with a failing browser, a stand-in xdg-open, or none at all.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "support/InstructionsWindow.h"
#include "support/Support.h"
#include "support/SupportSources.h"
#include "tests/ui/QtTestSupport.h"

namespace {

// The variables the opener looks at, restored after each test.
const char* const kEnvironment[] = {"PATH",           "BROWSER",         "HOME",          "XDG_DATA_HOME",
                                    "XDG_CONFIG_HOME", "XDG_DATA_DIRS",   "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP",
                                    "DESKTOP_SESSION"};

class BrowserFailureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_TRUE(bin.isValid() && empty.isValid());
    for (const char* name : kEnvironment) savedEnvironment.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
    support::sources().notice = [this](const QString& text) { notices << text; };
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    RestoreEnvironment();
    support::sources() = saved;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<support::InstructionsWindow*>(w) != nullptr) delete w;
  }

  void RestoreEnvironment() {
    for (const auto& [name, value, set] : savedEnvironment) {
      if (set)
        qputenv(name, value);
      else
        qunsetenv(name);
    }
  }
  // Puts an xdg-open made of `body` first on the search path.
  void StandInOpener(const QString& body) {
    QFile script(QDir(bin.path()).filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", (bin.path() + ":" + qgetenv("PATH")).toUtf8());
  }
  // The real xdg-open with no desktop settings and a browser that always fails.
  void FailingBrowser() {
    qputenv("BROWSER", "false");
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
      qputenv(name, empty.path().toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
  }
  // Until the opener and its watcher have finished.
  bool OpenerDone() {
    return qtsupport::waitFor([] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }, 20000);
  }

  QTemporaryDir bin;
  QTemporaryDir empty;
  QStringList notices;
  std::vector<std::tuple<const char*, QByteArray, bool>> savedEnvironment;
  support::Sources saved = support::sources();
};

struct Page {
  const char* what;
  void (*open)();
  const char* address;
};
const Page kPages[] = {{"Website", Forum, support::kWebsite},
                       {"Request a feature", RequestAFeature, support::kFeatureRequests}};

}  // namespace

TEST_F(BrowserFailureTest, APageNoBrowserOpensIsNamedOnTheStatusLineAndCopied) {
  enum class Opener { Missing, StandInFails, RealWithFailingBrowser };
  for (Opener opener : {Opener::Missing, Opener::StandInFails, Opener::RealWithFailingBrowser}) {
    RestoreEnvironment();
    if (opener == Opener::Missing) qputenv("PATH", empty.path().toUtf8());
    if (opener == Opener::StandInFails) StandInOpener("exit 4");
    if (opener == Opener::RealWithFailingBrowser) FailingBrowser();
    for (const Page& page : kPages) {
      notices.clear();
      QGuiApplication::clipboard()->clear();
      page.open();
      ASSERT_TRUE(qtsupport::waitFor([this] { return !notices.isEmpty(); }, 20000))
          << page.what << ", opener " << static_cast<int>(opener);
      EXPECT_EQ(notices, QStringList{QStringLiteral("%1: no browser could open it. Paste the copied address into a "
                                                    "browser: %2")
                                         .arg(page.what, page.address)});
      EXPECT_EQ(QGuiApplication::clipboard()->text(), page.address);
    }
  }
}

TEST_F(BrowserFailureTest, AnOpenerThatSucceedsGetsTheAddressAndNothingIsSaid) {
  const QString record = QDir(bin.path()).filePath("opened");
  StandInOpener("printf '%s\\n' \"$@\" > '" + record + "'");
  const QUrl odd(QStringLiteral("https://example.com/a page?x=1&y='$(touch /tmp/x)'"));
  support::openPage(odd, QStringLiteral("Pogo"));
  ASSERT_TRUE(OpenerDone());
  QFile opened(record);
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  // One argument, exactly the address: nothing in it reaches a shell.
  EXPECT_EQ(QString::fromUtf8(opened.readAll()), odd.toString(QUrl::FullyEncoded) + "\n");
  EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
}

TEST_F(BrowserFailureTest, InstructionsWithoutABrowserOpenInAWindowOfTheirOwn) {
  StandInOpener("exit 3");
  HelpFile();
  ASSERT_TRUE(qtsupport::waitFor([this] { return !notices.isEmpty(); }, 20000));
  const QString address = QUrl::fromLocalFile(support::instructionsPage()).toString();
  EXPECT_EQ(notices, QStringList{"Instructions: no browser could open them; shown in a window instead. Address "
                                 "copied: " +
                                 address});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
  support::InstructionsWindow* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* shown = qobject_cast<support::InstructionsWindow*>(w); shown != nullptr && shown->isVisible())
      window = shown;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Freecell Mivex: instructions");
  // The shipped page, as a page: its heading and its table of buttons.
  EXPECT_EQ(window->browser()->documentTitle(), "Freecell Mivex: instructions");
  EXPECT_TRUE(window->browser()->toPlainText().contains("PLAY HINT"));
  EXPECT_FALSE(window->browser()->toPlainText().contains("<table>"));
}
