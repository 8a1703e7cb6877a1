/*
 * Turns the argument list into one action and supplies the texts for help and version; nothing
 * here prints or exits, so the caller does both.
 */
#include "app/CommandLine.h"

namespace app {

CommandLineAction ReadCommandLine(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // The first match returns at once, so "--version --help" gives Version, while an empty list
    // falls through to Run.
    if (arg == "--help" || arg == "-h") return CommandLineAction::Help;
    if (arg == "--version") return CommandLineAction::Version;
  }
  return CommandLineAction::Run;
}

std::string HelpText() {
  return "Usage: mivex [--help | --version]\n"
         "\n"
         "Freecell Mivex, a FreeCell assistant for X11. Start it beside the window that\n"
         "shows the game: it finds the game, reads the table from the screen and shows\n"
         "the next move (Show Hint, key S), plays it (Play Hint, P) or plays by itself\n"
         "(AutoPlay, A). C collapses or expands its window, Escape ends it.\n"
         "Its settings are kept in Zelkor.ini beside the program.\n"
         "\n"
         "  --help     show this text and end\n"
         "  --version  show the version and end\n";
}

std::string VersionText() { return "mivex " MIVEX_VERSION "\n"; }

}  // namespace app
