#pragma once
// Where the program's own files are (library mivex_settings_paths, uses Qt Core).

#include <string>

namespace settings {

// The folder of the running executable, without a trailing '/'; empty if unknown.
std::string programFolder();

// The settings file: Zelkor.ini beside the executable when that folder is writable,
// otherwise in the user's configuration folder for this program (created if needed).
std::string settingsFilePath();

}  // namespace settings
