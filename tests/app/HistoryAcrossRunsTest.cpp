// The history of games across runs: the games the dialog counts while it plays the
// stand-in table go to the history file, and a dialog started afterwards (a new
// run of the program) shows them in its Statistics window, beside the counts of its
// own session, with a chart of games and wins per day.

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <fstream>
#include <tuple>

#include "app/CStatisticsDlg.h"
#include "app/GameHistory.h"
#include "app/MenuIds.h"
#include "tests/app/DialogWithTable.h"
#include "tests/settings/TempDir.h"

using namespace app;
using namespace app::menu;

namespace {

// One day of the chart as it is drawn: date label, games, wins.
using Bar = std::tuple<QString, int, int>;

std::vector<Bar> ChartBars(QChart& chart) {
  std::vector<Bar> bars;
  const QList<QAbstractSeries*> series = chart.series();
  if (series.size() != 1) return bars;
  auto* barSeries = qobject_cast<QBarSeries*>(series[0]);
  const QList<QAbstractAxis*> axes = chart.axes(Qt::Horizontal);
  if (barSeries == nullptr || barSeries->count() != 2 || axes.size() != 1) return bars;
  const QBarSet* games = barSeries->barSets()[0];
  const QBarSet* wins = barSeries->barSets()[1];
  EXPECT_EQ(games->label(), "Games");
  EXPECT_EQ(wins->label(), "Won");
  auto* dateAxis = qobject_cast<QBarCategoryAxis*>(axes[0]);
  if (dateAxis == nullptr) return bars;
  const QStringList dates = dateAxis->categories();
  for (int i = 0; i < dates.size(); ++i)
    bars.emplace_back(dates[i], static_cast<int>(games->at(i)), static_cast<int>(wins->at(i)));
  return bars;
}

GameRecord EarlierGame(int day, bool won) {
  GameRecord r;
  r.when.date = {2026, 2, day};
  r.when.hour = 18;
  r.won = won;
  r.moves = 64;
  r.table = "Earlier table";
  return r;
}

class HistoryAcrossRunsTest : public DialogWithTableTest {
 protected:
  void ConfigureDialog(CTavrinDlg& dlg) override {
    dlg.historyFile = historyFile;
    dlg.localNow = [this] { return now; };
  }

  // Ends this dialog and starts a new one on the same history, as a new run of the
  // program does.
  void Restart() {
    if (autoPlayOn) dialog->OnAutoPlay();
    WaitForSolver();
    dialog.reset();
    dialog = std::make_unique<CTavrinDlg>(desktop);
    dialog->fontDpiSum = [] { return 192; };
    ConfigureDialog(*dialog);
    ASSERT_TRUE(qtsupport::showAndWait(*dialog));
  }

  // The Statistics window opened by a menu command; null when none shows.
  CStatisticsDlg* OpenStatistics(int command) {
    dialog->MenuCommand(command)->trigger();
    CStatisticsDlg* window = dialog->statisticsWindow();
    if (window == nullptr || !qtsupport::waitFor([window] { return window->isVisible(); })) return nullptr;
    return window;
  }

  // Watch ticks that see the table in play and then the end of its game.
  void EndGameOnScreen(sim::Screen end) {
    Locate();
    dialog->OnTimer(TIMER_WATCH);
    const int before = dialog->gamesPlayed();
    table->session().show(end);
    for (int i = 0; i < 10 && dialog->gamesPlayed() == before; ++i) dialog->OnTimer(TIMER_WATCH);
  }

  TempDir dir;
  const std::string historyFile = dir.file("data/mivex/game-history.tsv");
  QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(20, 15, 0));
};

}  // namespace

TEST_F(HistoryAcrossRunsTest, PlayedGamesShowInTheStatisticsWindowAfterARestart) {
  ASSERT_TRUE(GameHistory(historyFile).Append(EarlierGame(27, true)));

  // The first run plays deal 1 for a few moves until the user gives it up with the
  // table's New Game, plays the next deal for a while, and wins it.
  Locate();
  dialog->OnAutoPlay();
  ASSERT_TRUE(autoPlayOn);
  AutoPlayUntil([this] { return table->session().moves() >= 3; }, 60);
  const int lostMoves = table->session().moves();
  ASSERT_GE(lostMoves, 3);
  ASSERT_TRUE(table->session().abandonDeal(desktop.tickCount()));
  AutoPlayUntil([this] { return dialog->gamesPlayed() == 1; }, 10);
  ASSERT_EQ(dialog->gamesPlayed(), 1);
  AutoPlayUntil(
      [this] { return table->session().screen() == sim::Screen::Table && table->session().moves() >= 2; }, 60);
  const int wonMoves = table->session().moves();
  ASSERT_GE(wonMoves, 2) << "play again dealt the next deal and play went on";
  table->session().show(sim::Screen::Won);
  AutoPlayUntil([this] { return dialog->gamesPlayed() == 2; }, 10);
  ASSERT_EQ(dialog->gamesPlayed(), 2);
  EXPECT_EQ(dialog->gamesWon(), 1);

  const HistoryContents written = GameHistory(historyFile).Read();
  ASSERT_EQ(written.games.size(), 3u);
  EXPECT_EQ(written.damagedLines, 0);
  const GameRecord& lost = written.games[1];
  const GameRecord& won = written.games[2];
  EXPECT_EQ(lost.when, (LocalDateTime{{2026, 3, 2}, 20, 15, 0}));
  EXPECT_EQ(lost.table, "FreeCell Table");
  EXPECT_FALSE(lost.won);
  EXPECT_EQ(lost.moves, lostMoves);
  EXPECT_EQ(won.table, "FreeCell Table");
  EXPECT_TRUE(won.won);
  EXPECT_EQ(won.moves, wonMoves);

  // The next run counts its own session in the dialog and shows the history in
  // the Statistics window at the end of the Help menu.
  Restart();
  EXPECT_EQ(dialog->GetText(2), "Games: 0");
  EXPECT_EQ(dialog->GetText(4), "Wins: 0");
  CStatisticsDlg* window = OpenStatistics(ID_STATISTICS);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Statistics");
  EXPECT_EQ(window->sessionLine(), "This session: 0 games, 0 won");
  EXPECT_EQ(window->allTimeLine(), "All time: 3 games, 2 won");
  EXPECT_EQ(ChartBars(*window->chart()), (std::vector<Bar>{{"27 Feb", 1, 1}, {"2 Mar", 2, 1}}));

  // A game of this run, the next day, joins both counts in the open window, which
  // the tray menu brings back.
  now = now.addDays(1);
  table->session().dealNext(desktop.tickCount());
  EndGameOnScreen(sim::Screen::Score);
  ASSERT_EQ(dialog->gamesPlayed(), 1);
  EXPECT_EQ(window->sessionLine(), "This session: 1 game, 0 won");
  EXPECT_EQ(window->allTimeLine(), "All time: 4 games, 2 won");
  window->hide();
  EXPECT_EQ(OpenStatistics(ID_TRAY_STATISTICS), window);
  EXPECT_EQ(ChartBars(*window->chart()),
            (std::vector<Bar>{{"27 Feb", 1, 1}, {"2 Mar", 2, 1}, {"3 Mar", 1, 0}}));
}

TEST_F(HistoryAcrossRunsTest, TheChartShowsTheLatestDaysAndDamageIsNamed) {
  const GameHistory history(historyFile);
  for (int day = 1; day <= 20; ++day) ASSERT_TRUE(history.Append(EarlierGame(day, day % 2 == 0)));
  {
    std::ofstream out(historyFile, std::ios::app | std::ios::binary);
    out << "2026-02-21 10:00:00\tEarlier table\t64\two";  // the program ended in the middle of a line
  }
  CStatisticsDlg* window = OpenStatistics(ID_STATISTICS);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->allTimeLine(), "All time: 20 games, 10 won");
  EXPECT_EQ(window->noteLine(), "1 damaged line(s) of the history were skipped.");
  const std::vector<Bar> bars = ChartBars(*window->chart());
  ASSERT_EQ(bars.size(), static_cast<std::size_t>(CStatisticsDlg::kChartDays));
  EXPECT_EQ(bars.front(), (Bar{"7 Feb", 1, 0}));
  EXPECT_EQ(bars.back(), (Bar{"20 Feb", 1, 1}));
}

TEST_F(HistoryAcrossRunsTest, AHistoryThatCannotBeWrittenIsSaid) {
  writeBytes(dir.file("data"), "a plain file where the folder should be");
  EndGameOnScreen(sim::Screen::Won);
  ASSERT_EQ(dialog->gamesPlayed(), 1);
  CStatisticsDlg* window = OpenStatistics(ID_STATISTICS);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->sessionLine(), "This session: 1 game, 1 won");
  EXPECT_EQ(window->allTimeLine(), "All time: 0 games, 0 won");
  EXPECT_TRUE(window->noteLine().startsWith("The last game could not be saved to " +
                                            QString::fromStdString(historyFile)))
      << window->noteLine().toStdString();
}
