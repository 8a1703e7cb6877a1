#pragma once
// The record of one finished deal and its JSON line in the results file.

#include <cstdint>
#include <string>

namespace sim {

struct GameRecord {
  std::uint32_t deal = 0;
  bool won = false;
  int moves = 0;   // cards moved (sequences count once)
  int clicks = 0;  // mouse presses on the table, double clicks included
  double seconds = 0.0;
};

// {"deal": 1, "won": true, "moves": 91, "clicks": 200, "seconds": 73.2}
std::string resultLine(const GameRecord& r);

// Appends the line and a line feed to `path`, creating the file when needed.
// Answers false with a reason when the file cannot be written.
bool appendResult(const std::string& path, const GameRecord& r, std::string* error = nullptr);

// {"deal": 1, "moves": 12}: the deal's 12th card move was made.
std::string moveLine(std::uint32_t deal, int moves);
// Appends moveLine and a line feed to `path`, as appendResult does.
bool appendMove(const std::string& path, std::uint32_t deal, int moves, std::string* error = nullptr);

}  // namespace sim
