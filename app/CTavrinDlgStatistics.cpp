// The main dialog's history of games and its Statistics window.

#include "app/CStatisticsDlg.h"
#include "app/CTavrinDlg.h"
#include "app/GameHistory.h"

using namespace app;

void CTavrinDlg::RecordGame(bool won) {
  const QDateTime now = localNow();
  GameRecord record;
  record.when.date = {now.date().year(), now.date().month(), now.date().day()};
  record.when.hour = now.time().hour();
  record.when.minute = now.time().minute();
  record.when.second = now.time().second();
  const platform::WindowId game = screen.gameWindowId();
  if (game != platform::kNoWindow) record.table = desktop_.windowTitle(game);
  record.won = won;
  record.moves = movesThisGame_;
  movesThisGame_ = 0;
  historyWriteFailed_ = !GameHistory(historyFile).Append(record);
  if (historyWriteFailed_) SetStatus("Game history not saved");
  RefreshStatisticsWindow();
}

void CTavrinDlg::RefreshStatisticsWindow() {
  if (!statistics_) return;
  StatisticsFigures figures;
  figures.sessionGames = gamesPlayed_;
  figures.sessionWins = gamesWon_;
  figures.history = GameHistory(historyFile).Read();
  figures.historyFile = historyFile;
  figures.writeFailed = historyWriteFailed_;
  statistics_->ShowFigures(figures);
}

void CTavrinDlg::OnStatistics() {
  if (!statistics_) statistics_ = new CStatisticsDlg(this);
  RefreshStatisticsWindow();
  statistics_->show();
  statistics_->raise();
  statistics_->activateWindow();
}
