#include <cstdlib>

#include "app/HistoryLocation.h"

namespace app {

std::string defaultHistoryFile() {
  // The user's local application data, as other Windows programs keep theirs; without
  // it no history is kept.
  const char* data = std::getenv("LOCALAPPDATA");
  if (data == nullptr || *data == '\0') return {};
  return std::string(data) + "/mivex/game-history.tsv";
}

}  // namespace app
