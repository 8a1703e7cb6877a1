#pragma once
// What the assistant and its tests read from AisleRiot's key file
// ($XDG_CONFIG_HOME/gnome-games/aisleriot): how the user moves cards and the game's
// own FreeCell statistics. The game writes the file when it quits. The file is
// outside input: any text gives an answer, never a failure.

#include <optional>
#include <string>

namespace aisleriot {

struct Settings {
  // "Click to Move": a click chooses a card and a second click moves it, and a drag
  // only chooses. Off unless the key says true.
  bool clickToMove = false;
  // FreeCell games the game counted: played and won. Empty when the value is not the
  // game's list of counts; 0 when the game has counted none yet.
  std::optional<int> played;
  std::optional<int> won;
};

// Reads the key file's text: ClickToMove in the group [Aisleriot Config], and the
// group [freecell.scm]'s Statistic, a list "won;played;best time;worst time;".
Settings readSettings(const std::string& keyFileText);

// The key file of the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config); "" when neither is known.
std::string userKeyFile();

// Reads the file at `path`: a missing file reads as the game's defaults, a file that
// cannot be read leaves the counts empty.
Settings readSettingsFile(const std::string& path);

}  // namespace aisleriot
