// The loop's count of games, its history of games and the Statistics window's figures.

#include "app/DialogLoop.h"
#include "app/GameHistory.h"
#include "gamescreen/ReaderState.h"

namespace app {

void DialogLoop::UpdateStatistics(const std::string& report) {
  if (report.size() > 12 && report[12] == 'X') {
    if (!gameInProgress_) return;
    gameInProgress_ = false;
    ++gamesPlayed_;
    view_.ShowText(2, "Games: " + std::to_string(gamesPlayed_));
    if (gamescreen::gameWon) ++gamesWon_;
    view_.ShowText(4, "Won: " + std::to_string(gamesWon_));
    RecordGame(gamescreen::gameWon);
    gamescreen::gameWon = false;
  } else if (report.size() > 13 && report[13] == 'X' && screen_.IsGameInForeground()) {
    // Only the card table in play starts a game: the welcome page before the ready
    // screen, whose deal button reads like play again, is no game to count. Moves
    // played before the table was seen in front (the program brings it there) belong
    // to this game: the count starts at 0 when a game is recorded.
    gameInProgress_ = true;
  }
}

void DialogLoop::CountMove() {
  if (!engine::fromPoint.load().valid() || !engine::toPoint.load().valid()) return;
  // The engine plays its move again when the table it reads has not changed since
  // (the clicks did not take): the same move on the same table counts once.
  if (movesThisGame_ > 0 && !engine::workingBoard.differs(boardOfLastMove_)) return;
  boardOfLastMove_ = engine::workingBoard;
  ++movesThisGame_;
}

void DialogLoop::RecordGame(bool won) {
  GameRecord record;
  record.when = view_.LocalNow().when;
  const platform::WindowId game = screen_.gameWindowId();
  if (game != platform::kNoWindow) record.table = desktop_.windowTitle(game);
  record.won = won;
  record.moves = movesThisGame_;
  movesThisGame_ = 0;
  // A failure shows in the Statistics window: the status line is rewritten with the
  // loop's state on the same tick.
  historyWriteFailed_ = !historyFile.empty() && !GameHistory(historyFile).Append(record);
  if (view_.StatisticsWindowOpen()) view_.RefreshStatistics(Figures());
}

StatisticsFigures DialogLoop::Figures() const {
  StatisticsFigures figures;
  figures.sessionGames = gamesPlayed_;
  figures.sessionWins = gamesWon_;
  figures.history = GameHistory(historyFile).Read();
  figures.historyFile = historyFile;
  figures.writeFailed = historyWriteFailed_;
  return figures;
}

void DialogLoop::OnStatistics() { view_.ShowStatistics(Figures()); }

}  // namespace app
