#pragma once
// What the Statistics window shows: this session's games and wins and the history
// of games. Plain C++.

#include <string>

#include "app/GameHistory.h"

struct StatisticsFigures {
  int sessionGames = 0;
  int sessionWins = 0;
  app::HistoryContents history;
  std::string historyFile;
  bool writeFailed = false;  // the last game could not be added to the history
};
