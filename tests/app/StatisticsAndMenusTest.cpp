// The main dialog's game counting over sequences of screen reports, its menus and
// the bug report command, with the stand-in table on a virtual desktop and the
// dialog on a real display.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/MenuIds.h"
#include "support/BugReportWindow.h"
#include "support/SupportSources.h"
#include "tests/app/DialogWithTable.h"
#include "ui/CAboutDlg.h"

using namespace app;
using namespace app::menu;

namespace {

class StatisticsAndMenusTest : public DialogWithTableTest {
 protected:
  void SetUp() override {
    DialogWithTableTest::SetUp();
    if (HasFatalFailure()) return;
    Locate();
  }
  void AddWindows() override {
    platform::VirtualDesktop::WindowParams other;
    other.className = "Other";
    other.title = "Another program";
    other.rect = {900, 600, 1200, 900};
    otherWindow = desktop.createWindow(other);
  }

  platform::WindowId otherWindow = platform::kNoWindow;
};

// One report of a sequence: 'P' a game in play (the table marker showing) with the
// game in front, 'S' another screen of the game without the table (the welcome
// page), 'B' a game in play while another window is in front, 'E' the play-again
// screen (or the ready screen, whose deal button reads the same), 'W' the
// play-again screen after the reader saw the won-game button.
void Feed(CTavrinDlg& dlg, platform::VirtualDesktop& desktop, platform::WindowId game, platform::WindowId other,
          char step) {
  std::string report(20, '.');
  desktop.setForegroundWindow(step == 'B' ? other : game);
  if (step == 'P' || step == 'B') report[13] = 'X';
  if (step == 'E' || step == 'W') report[12] = 'X';
  if (step == 'W') gamescreen::gameWon = true;
  dlg.UpdateStatistics(report);
}

}  // namespace

TEST_F(StatisticsAndMenusTest, OneCountPerEndedGameSeenInPlay) {
  struct Case {
    const char* steps;
    int played, won;
    const char* gamesLine;
    const char* winsLine;
  };
  const Case cases[] = {
      // A play-again screen already showing at start is not a game seen in play.
      {"E", 0, 0, "Games: 0", "Wins: 0"},
      {"EEPE", 1, 0, "Games: 1", "Won: 0"},
      {"PE", 1, 0, "Games: 1", "Won: 0"},
      {"PEEE", 1, 0, "Games: 1", "Won: 0"},
      {"PEBE", 1, 0, "Games: 1", "Won: 0"},  // nothing seen in play in between
      {"PEPE", 2, 0, "Games: 2", "Won: 0"},
      {"PW", 1, 1, "Games: 1", "Won: 1"},
      {"PWPEPW", 3, 2, "Games: 3", "Won: 2"},
      {"BPBE", 1, 0, "Games: 1", "Won: 0"},  // in play once is enough
      {"SE", 0, 0, "Games: 0", "Wins: 0"},   // welcome page, then the ready screen
      {"SEPW", 1, 1, "Games: 1", "Won: 1"},
  };
  for (const Case& c : cases) {
    // Until the case starts, the watch timer must not see the game in play.
    desktop.setForegroundWindow(otherWindow);
    auto dlg = std::make_unique<CTavrinDlg>(desktop);
    dlg->fontDpiSum = [] { return 192; };
    ASSERT_TRUE(qtsupport::showAndWait(*dlg));
    dlg->timers().Kill(TIMER_WATCH);
    // Located without a watch tick, which would itself see the game in play.
    for (int i = 0; i < 20 && !dlg->gameScreen().IsGameAreaKnown(); ++i) dlg->gameScreen().LocateGame();
    ASSERT_TRUE(dlg->gameScreen().IsGameAreaKnown());
    gamescreen::gameWon = false;
    for (const char* s = c.steps; *s != '\0'; ++s) Feed(*dlg, desktop, tableWindow, otherWindow, *s);
    EXPECT_EQ(dlg->gamesPlayed(), c.played) << c.steps;
    EXPECT_EQ(dlg->gamesWon(), c.won) << c.steps;
    EXPECT_EQ(dlg->GetText(2), c.gamesLine) << c.steps;
    EXPECT_EQ(dlg->GetText(4), c.winsLine) << c.steps;
    EXPECT_FALSE(c.played > 0 && gamescreen::gameWon) << c.steps << ": cleared by the counted end";
  }
}

TEST_F(StatisticsAndMenusTest, MenuBarRunsAboveTheSkin) {
  QMenuBar* bar = dialog->menuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->geometry(), QRect(0, 0, dialog->width(), dialog->SkinTop()));
  EXPECT_GT(dialog->SkinTop(), 10);
  EXPECT_EQ(dialog->ClientSize(), QSize(227, 330));
  EXPECT_EQ(dialog->size(), QSize(227 + 2 * dialog->SkinLeft(), 330 + dialog->SkinTop()));

  // Pop-ups and items in order: text and command id; 0 marks a separator.
  struct Item {
    const char* text;
    int id;
  };
  // The pop-ups carry their Alt keys.
  const std::vector<std::pair<QString, std::vector<Item>>> expected = {
      {"&Options", {{"Program options", ID_OPTIONS}, {"", 0}, {"Request a feature", ID_REQUEST_FEATURE}}},
      {"&Rooms", {{"Pogo", ID_ROOM_POGO}}},
      {"&Help",
       {{"About Freecell Mivex", ID_ABOUT}, {"", 0}, {"Website", ID_WEBSITE}, {"Instructions", ID_INSTRUCTIONS},
        {"", 0}, {"&Submit a bug report", ID_BUG_REPORT}, {"Statistics", ID_STATISTICS}}}};
  const QList<QAction*> popups = bar->actions();
  ASSERT_EQ(popups.size(), 3);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(popups[p]->text(), expected[p].first);
    const QList<QAction*> items = popups[p]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<int>(expected[p].second.size())) << expected[p].first.toStdString();
    for (int i = 0; i < items.size(); ++i) {
      const Item& e = expected[p].second[i];
      EXPECT_EQ(items[i]->isSeparator(), e.id == 0) << e.text;
      if (e.id == 0) continue;
      EXPECT_EQ(items[i]->text(), e.text);
      EXPECT_EQ(items[i]->data().toInt(), e.id);
      EXPECT_EQ(dialog->MenuCommand(e.id), items[i]);
    }
  }

  QMenu* tray = dialog->trayMenu();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->title(), "POPUP");
  QStringList trayItems;
  for (QAction* a : tray->actions()) trayItems << (a->isSeparator() ? "-" : a->text() + ":" + a->data().toString());
  EXPECT_EQ(trayItems, QStringList({"Restore:32789", "-", "Options:32791", "Statistics:32802", "-", "Exit:57665"}));
}

TEST_F(StatisticsAndMenusTest, WebCommandsOpenTheirPages) {
  std::vector<QUrl> opened;
  support::sources().openUrl = [&opened](const QUrl& url, const std::function<void()>&) { opened.push_back(url); };
  struct Case {
    int id;
    QString page;
  };
  const Case cases[] = {{ID_ROOM_POGO, kPogoPage},
                        {ID_WEBSITE, support::kWebsite},
                        {ID_REQUEST_FEATURE, support::kFeatureRequests},
                        {ID_INSTRUCTIONS, QUrl::fromLocalFile(support::instructionsPage()).toString()}};
  for (const Case& c : cases) {
    opened.clear();
    dialog->MenuCommand(c.id)->trigger();
    ASSERT_EQ(opened.size(), 1u) << c.id;
    EXPECT_EQ(opened[0].toString(), c.page) << c.id;
  }
  EXPECT_TRUE(QFileInfo::exists(support::instructionsPage())) << "shipped beside the program";
  support::sources().openUrl = {};
}

TEST_F(StatisticsAndMenusTest, PogoOpensOnlyWebAddressesFromTheSettingsAndSaysWhenItRefuses) {
  std::vector<QUrl> opened;
  support::sources().openUrl = [&opened](const QUrl& url, const std::function<void()>&) { opened.push_back(url); };
  const QString refusal = "Pogo: the settings file's Pogo:= is no http or https address; correct it or remove the line";
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {{"https://www.pogo.com/games/freecell", true},
                        {"http://127.0.0.1:8123/?deal=3", true},
                        {"file:///usr/share/doc", false},
                        {"/usr/bin/xterm", false},
                        {"javascript:alert(1)", false},
                        {"ftp://example.com/", false},
                        {"", false}};
  for (const Case& c : cases) {
    opened.clear();
    dialog->SetText(0, "before", true);
    dialog->pogoAddress = [&c] { return std::string(c.address); };
    dialog->MenuCommand(ID_ROOM_POGO)->trigger();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
    if (c.opens && !opened.empty()) {
      EXPECT_EQ(opened[0].toString(), c.address);
    }
    EXPECT_EQ(dialog->GetText(0), c.opens ? "before" : refusal) << c.address;
  }
  support::sources().openUrl = {};
}

TEST_F(StatisticsAndMenusTest, ANoticeStaysOnTheStatusLineForItsTimeThenTheLoopsTextComesBack) {
  dialog->ShowNotice("Website: no browser could open it", 5000);
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Website: no browser could open it");
  desktop.advance(4999);
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Website: no browser could open it");
  desktop.advance(1);
  dialog->OnTimer(TIMER_WATCH);
  EXPECT_EQ(dialog->GetText(0), "Monitoring game...");
}

TEST_F(StatisticsAndMenusTest, OptionsOkReloadsAndAppliesAlwaysOnTop) {
  using R = CTavrinDlg::OptionsResult;
  R answer = R::Cancelled;
  dialog->runOptionsDialog = [&answer] { return answer; };
  settings::settingsRecord.PlaySpeed = 9;  // differs from the file, which the test folder lacks

  dialog->MenuCommand(ID_OPTIONS)->trigger();
  EXPECT_EQ(settings::settingsRecord.PlaySpeed, 9) << "Cancel changes nothing";

  answer = R::NotSaved;
  dialog->MenuCommand(ID_TRAY_OPTIONS)->trigger();
  EXPECT_EQ(settings::settingsRecord.PlaySpeed, 9);
  EXPECT_EQ(dialog->GetText(0), "Options not saved");

  answer = R::Saved;
  const QPoint place = dialog->pos();
  for (bool onTop : {false, true}) {
    settings::settingsRecord.PlaySpeed = 0;  // a value no load can give
    settings::settingsRecord.AlwaysOnTop = !onTop;
    dialog->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, !onTop);
    dialog->MenuCommand(ID_OPTIONS)->trigger();
    EXPECT_GE(settings::settingsRecord.PlaySpeed, 1) << "reloaded from the file";
    const bool loadedOnTop = settings::settingsRecord.AlwaysOnTop;
    EXPECT_EQ(dialog->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), loadedOnTop);
    EXPECT_EQ(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint), loadedOnTop);
  }
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->pos(), place);
}

TEST_F(StatisticsAndMenusTest, BugReportShowsTheScreenInSlotThreeWhileOpen) {
  const gamescreen::Point origin = dialog->gameScreen().GetOrigin();
  QString during;
  bool sawWindow = false;
  QTimer::singleShot(200, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* report = qobject_cast<support::BugReportWindow*>(w);
      if (report == nullptr || !report->isVisible()) continue;
      sawWindow = report->windowTitle() == "Send Bug Report";
      during = dialog->GetText(3);
      report->reject();
    }
  });
  dialog->MenuCommand(ID_BUG_REPORT)->trigger();
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(during.toStdString(), "Screen: 8:" + std::to_string(origin.x) + "," + std::to_string(origin.y));
  EXPECT_EQ(dialog->GetText(3), " ");
}

TEST_F(StatisticsAndMenusTest, AboutOpensTheAboutBoxModally) {
  bool shown = false;
  QTimer::singleShot(200, [&shown] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* about = qobject_cast<CAboutDlg*>(w);
      if (about == nullptr || !about->isVisible()) continue;
      shown = about->isModal();
      about->reject();
    }
  });
  dialog->MenuCommand(ID_ABOUT)->trigger();  // returns once the box is closed
  EXPECT_TRUE(shown);
}
