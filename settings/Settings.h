#pragma once
// The user's options: one program-wide record, loaded from and saved to Zelkor.ini.

#include <string>

namespace settings {

struct SettingsRecord {
  int PlaySpeed = 2;              // 1 (fast) to 10 (slow); auto-play step = PlaySpeed x 301 ms
  bool AlwaysHint = true;         // the watch loop solves and shows the next move by itself
  bool MinimizeToTray = false;    // minimizing hides the dialog behind a tray icon
  bool AlwaysOnTop = true;        // the dialog stays above other windows
  bool AlwaysPlayAgain = true;    // auto-play starts the next game when one ends
  int PlayTime = 6;               // 0..5: 1, 2, 4, 8, 16, 24 hours; 6 or more: no limit
  bool PlaySoundOnStart = false;  // play SoundFile at start
  std::string SoundFile = "Zelkor.wav";
};

// The program-wide settings record (user-interface thread only).
extern SettingsRecord settingsRecord;

// Reads every value from the settings file into settingsRecord, with the defaults
// for absent keys and the range corrections.
void LoadSettings();

}  // namespace settings
