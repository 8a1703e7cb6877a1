#include "sim/game/Results.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sim {

std::string resultLine(const GameRecord& r) {
  const double seconds = std::isfinite(r.seconds) && r.seconds > 0 ? r.seconds : 0.0;
  // to_chars ignores the locale: the window program runs under the user's locale,
  // whose decimal comma would break the JSON.
  char number[64];
  const auto end = std::to_chars(number, number + sizeof number, seconds, std::chars_format::fixed, 1).ptr;
  return "{\"deal\": " + std::to_string(r.deal) + ", \"won\": " + (r.won ? "true" : "false") +
         ", \"moves\": " + std::to_string(r.moves) + ", \"clicks\": " + std::to_string(r.clicks) +
         ", \"seconds\": " + std::string(number, end) + "}";
}

namespace {

bool appendLine(const std::string& path, const std::string& text, std::string* error) {
  // Binary: a line ends in "\n" alone on Windows too.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  const std::string line = text + "\n";
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok && error) *error = path + ": write failed";
  return ok;
}

}  // namespace

bool appendResult(const std::string& path, const GameRecord& r, std::string* error) {
  return appendLine(path, resultLine(r), error);
}

std::string moveLine(std::uint32_t deal, int moves) {
  return "{\"deal\": " + std::to_string(deal) + ", \"moves\": " + std::to_string(moves) + "}";
}

bool appendMove(const std::string& path, std::uint32_t deal, int moves, std::string* error) {
  return appendLine(path, moveLine(deal, moves), error);
}

}  // namespace sim
