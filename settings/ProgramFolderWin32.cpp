// Where the program's own files are on Windows, without Qt: Zelkor.ini beside the
// executable, or, when the program's folder is not writable (an installed copy), in
// the user's application data folder.

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsLocation.h"

namespace settings {

std::string programFolder() { return platform::files::executableFolder(); }

std::string settingsFilePath() {
  const char* appData = std::getenv("APPDATA");
  const std::string configFolder = appData != nullptr && *appData != '\0' ? std::string(appData) + "/Mivex" : "";
  const std::string path = chooseSettingsFile(programFolder(), configFolder);
  if (!configFolder.empty() && path.rfind(configFolder, 0) == 0) {
    std::error_code ignored;  // an uncreatable folder shows as a file that cannot be written
    std::filesystem::create_directories(std::filesystem::u8path(configFolder), ignored);
  }
  return path;
}

}  // namespace settings
