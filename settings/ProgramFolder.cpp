#include "settings/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/Files.h"
#include "settings/SettingsLocation.h"

namespace settings {

std::string programFolder() { return platform::files::executableFolder(); }

std::string settingsFilePath() {
  QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  // Before the application object names the program, the location has no program part.
  if (configFolder == QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) {
    configFolder += QStringLiteral("/mivex");
  }
  const std::string path = chooseSettingsFile(programFolder(), configFolder.toStdString());
  if (path.rfind(configFolder.toStdString(), 0) == 0) QDir().mkpath(configFolder);
  return path;
}

}  // namespace settings
