/*
 * Picks the settings path by testing the program folder anew on each call, so a change of
 * permissions can change the answer.
 */
#include "settings/SettingsLocation.h"

#include "platform/Files.h"

namespace settings {
namespace {

// Both "a" and "a/" give "a/Zelkor.ini".
std::string inFolder(std::string_view folder) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(kSettingsFileName);
}

}  // namespace

std::string chooseSettingsFile(std::string_view programFolder, std::string_view configFolder) {
  if (platform::files::isWritableFolder(std::string(programFolder))) return inFolder(programFolder);
  return inFolder(configFolder);
}

}  // namespace settings
