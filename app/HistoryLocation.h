#pragma once
// Where the history of games is kept (uses Qt Core).

#include <string>

namespace app {

// game-history.tsv in the program's folder of the user's data folder (for example
// ~/.local/share/mivex, or $XDG_DATA_HOME/mivex when that is set). The folder is
// made when the first game is written.
std::string defaultHistoryFile();

}  // namespace app
