#include "sim/game/Results.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sim {

std::string resultLine(const GameRecord& r) {
  const double seconds = std::isfinite(r.seconds) && r.seconds > 0 ? r.seconds : 0.0;
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "{\"deal\": %u, \"won\": %s, \"moves\": %d, \"clicks\": %d, \"seconds\": %.1f}",
                static_cast<unsigned>(r.deal), r.won ? "true" : "false", r.moves, r.clicks,
                seconds);
  return buf;
}

bool appendResult(const std::string& path, const GameRecord& r, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  const std::string line = resultLine(r) + "\n";
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok && error) *error = path + ": write failed";
  return ok;
}

}  // namespace sim
