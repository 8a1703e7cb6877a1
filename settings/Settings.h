#pragma once
// The user's options: one program-wide record, loaded from and saved to Zelkor.ini.

#include <string>
#include <string_view>

namespace settings {

class CConfig;

struct SettingsRecord {
  int PlaySpeed = 2;              // 1 (fast) to 10 (slow); auto-play step = PlaySpeed x 301 ms
  bool AlwaysHint = true;         // the watch loop solves and shows the next move by itself
  bool MinimizeToTray = false;    // minimizing hides the dialog behind a tray icon
  bool AlwaysOnTop = true;        // the dialog stays above other windows
  bool ThoroughSolving = false;   // an unsolved position is tried again with stronger searches
  bool AlwaysPlayAgain = true;    // auto-play starts the next game when one ends
  int PlayTime = 6;               // 0..5: 1, 2, 4, 8, 16, 24 hours; 6 or more: no limit
  bool PlaySoundOnStart = false;  // play SoundFile at start
  std::string SoundFile = "Zelkor.wav";
};

// The program-wide settings record (user-interface thread only).
extern SettingsRecord settingsRecord;

// Reads every value from the settings file into settingsRecord, with the defaults
// for absent keys and the range corrections: a PlaySpeed outside 1 to 10 becomes 2,
// and a PlayTime below 6 (a time limit) turns AlwaysPlayAgain on.
// Without an argument it uses the program's file (settingsFilePath(), which lives in
// the library mivex_settings_paths).
void LoadSettings();
void LoadSettings(const CConfig& config);

// Writes the options dialog's values, one key at a time in the file's fixed order:
// PlaySpeed (slider position), AlwaysHint, MinimizeToTray, AlwaysOnTop, ThoroughSolving,
// AlwaysPlayAgain, PlayTime (list index, or the stored value the list cannot show),
// PlaySoundOnStart,
// SoundFile.
// settingsRecord is not changed. Returns whether every write succeeded; a failed
// write changes nothing in the file. Without a config it uses the program's file
// (mivex_settings_paths).
bool SaveSettings(const SettingsRecord& values);
bool SaveSettings(CConfig& config, const SettingsRecord& values);

// The full path of a sound file name: an absolute name (one starting with '/', the
// counterpart of a name with a drive) or a name with a drive letter ("C:...") is kept
// unchanged; any other name, also one starting with a backslash, is taken relative to
// `folder`. Backslashes count as folder separators; doubled separators are merged.
std::string ResolveSoundPath(std::string_view folder, std::string_view file);

// The sound to play at start: the resolved SoundFile when PlaySoundOnStart is set and
// SoundFile is not empty, otherwise an empty text (no sound).
std::string StartSoundPath(const SettingsRecord& record, std::string_view folder);

}  // namespace settings
