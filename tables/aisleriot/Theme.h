#pragma once
// The card theme AisleRiot draws its cards with, and where its file is installed.
// The game's key file is outside input: odd text gives a failure, never a guess.

#include <string>

namespace aisleriot {

// The theme AisleRiot shows when its key file names none.
inline constexpr const char* kDefaultTheme = "bonded.svgz";

// The theme file's name from the key file's text (key Theme in the group
// [Aisleriot Config]): the default when the key is missing; empty, with why, when it
// names a theme kind this program does not read (only the game's own SVG themes are
// read) or is not a plain file name.
std::string themeName(const std::string& keyFileText, std::string* why = nullptr);

// The theme's file in the first of the data folders (`dataDirs` as in $XDG_DATA_DIRS,
// null or empty for the usual /usr/local/share:/usr/share) that has it below
// aisleriot/cards; empty, with why, when none has it.
std::string findThemeFile(const char* dataDirs, const std::string& name, std::string* why = nullptr);

}  // namespace aisleriot
