#pragma once
// Reads the results file of the stand-in table (one JSON line per finished deal),
// for tests that watch the table from outside the assistant.

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace testsupport {

struct GameResult {
  int deal = 0;
  bool won = false;
};

// The finished deals in the order played; lines without deal and won are passed over.
inline std::vector<GameResult> readResults(const std::string& file) {
  std::vector<GameResult> results;
  std::ifstream in(file);
  const std::regex dealField("\"deal\": *([0-9]+)");
  const std::regex wonField("\"won\": *(true|false)");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch deal, won;
    if (std::regex_search(line, deal, dealField) && std::regex_search(line, won, wonField))
      results.push_back({std::stoi(deal[1]), won[1] == "true"});
  }
  return results;
}

}  // namespace testsupport
