// The settings record loaded from and saved to the program's own settings file.

#include "settings/Config.h"
#include "settings/ProgramFolder.h"
#include "settings/Settings.h"

namespace settings {

void LoadSettings() { LoadSettings(CConfig(settingsFilePath())); }

bool SaveSettings(const SettingsRecord& values) {
  CConfig config(settingsFilePath());
  return SaveSettings(config, values);
}

}  // namespace settings
