#include "settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "settings/SettingsLocation.h"

namespace settings {

std::string programFolder() {
  if (QCoreApplication::instance() != nullptr) {
    return QCoreApplication::applicationDirPath().toStdString();
  }
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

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
