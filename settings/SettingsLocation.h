#pragma once
// Which Zelkor.ini the program uses.

#include <string>
#include <string_view>

namespace settings {

inline constexpr std::string_view kSettingsFileName = "Zelkor.ini";

// Zelkor.ini in `programFolder` when that folder exists and this process may write
// into it, otherwise Zelkor.ini in `configFolder`.
std::string chooseSettingsFile(std::string_view programFolder, std::string_view configFolder);

}  // namespace settings
