#pragma once
// Where the history of games is kept (Qt Core on Linux; the environment on Windows).

#include <string>

namespace app {

// game-history.tsv in the program's folder of the user's data folder (for example
// ~/.local/share/mivex, or $XDG_DATA_HOME/mivex when that is set). The folder is
// made when the first game is written. On Windows: mivex\game-history.tsv in the
// user's local application data folder; empty (no history) when the system names none.
std::string defaultHistoryFile();

}  // namespace app
