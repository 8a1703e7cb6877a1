#include "settings/SettingsLocation.h"

#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

bool isWritableFolder(const std::string& folder) {
  struct stat st {};
  return !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string inFolder(std::string_view folder) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(kSettingsFileName);
}

}  // namespace

std::string chooseSettingsFile(std::string_view programFolder, std::string_view configFolder) {
  if (isWritableFolder(std::string(programFolder))) return inFolder(programFolder);
  return inFolder(configFolder);
}

}  // namespace settings
