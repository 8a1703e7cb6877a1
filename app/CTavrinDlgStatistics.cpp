// The main dialog's history of games and its Statistics window.

#include "app/CStatisticsDlg.h"
#include "app/CTavrinDlg.h"
#include "app/GameHistory.h"

using namespace app;

void CTavrinDlg::CountMove() {
  if (!engine::fromPoint.load().valid() || !engine::toPoint.load().valid()) return;
  // The engine plays its move again when the table it reads has not changed since
  // (the clicks did not take): the same move on the same table counts once.
  if (movesThisGame_ > 0 && !engine::workingBoard.differs(boardOfLastMove_)) return;
  boardOfLastMove_ = engine::workingBoard;
  ++movesThisGame_;
}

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
  // A failure shows in the Statistics window: the status line is rewritten with the
  // loop's state on the same tick.
  historyWriteFailed_ = !historyFile.empty() && !GameHistory(historyFile).Append(record);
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
