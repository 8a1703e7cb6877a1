#pragma once
// The history of finished games across program runs: one line per game, appended
// to a small text file in the user's data folder. Plain C++.
//
// A line holds four fields separated by tabs: the local date and time the game
// was counted ("YYYY-MM-DD HH:MM:SS"), the table (the game window's title), the
// number of moves the assistant played in it, and "won" or "lost". Lines are only
// ever appended, each in one write, so earlier lines are never touched. No part of
// a line reads as a line (it lacks a field, or ends in "w", "wo", "l", "lo" or
// "los"), so a line cut short by a crash is skipped on reading, as is a line
// changed by hand into something else.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// A local calendar date.
struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const LocalDate&) const = default;
  auto operator<=>(const LocalDate&) const = default;
};

// A local date and time, to the second.
struct LocalDateTime {
  LocalDate date;
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  bool operator==(const LocalDateTime&) const = default;
};

// One finished game.
struct GameRecord {
  LocalDateTime when;
  std::string table;
  bool won = false;
  int moves = 0;
  bool operator==(const GameRecord&) const = default;
};

// Games and wins of one day.
struct DayCount {
  LocalDate date;
  int games = 0;
  int wins = 0;
  bool operator==(const DayCount&) const = default;
};

// What a history file holds.
struct HistoryContents {
  std::vector<GameRecord> games;  // in file order
  int damagedLines = 0;           // lines skipped because they do not read as a game
  bool unreadable = false;        // the file exists but could not be read
};

// The line of a record, with its final line feed. A table name loses its control
// characters (a tab or line break would split the line) and is cut to
// kMaxTableBytes bytes; moves below 0 are written as 0.
std::string FormatRecord(const GameRecord& record);
// The record of one line (without its line feed); false when the line is damaged.
bool ParseRecord(std::string_view line, GameRecord& out);

// Games and wins per day, earliest day first; days without games are left out.
std::vector<DayCount> CountPerDay(const std::vector<GameRecord>& games);
// How many of the games were won.
int CountWins(const std::vector<GameRecord>& games);

// The history file at a UTF-8 path given by the caller (tests give their own).
class GameHistory {
 public:
  static constexpr std::size_t kMaxTableBytes = 200;
  static constexpr int kMaxMoves = 1000000;

  explicit GameHistory(std::string path) : path_(std::move(path)) {}
  virtual ~GameHistory() = default;

  const std::string& path() const { return path_; }
  // Appends one record, creating the file and its folder when needed. When the file
  // does not end with a line feed (an earlier write was cut short) the record starts
  // on a new line, so the cut line stays apart and alone is skipped. False when the
  // record could not be written completely.
  bool Append(const GameRecord& record) const;
  // Every readable record of the file; a missing file is an empty history.
  HistoryContents Read() const;

 private:
  std::string path_;
};

}  // namespace app
