/*
 * Copies the options between a CConfig and a SettingsRecord, using one set of section and key
 * names for both directions. LoadSettings builds and corrects a local record before it replaces
 * the shared settingsRecord; SaveSettings writes out the record its caller passes, without
 * correcting it.
 */
#include "settings/Settings.h"

#include "settings/Config.h"

namespace settings {
namespace {

// Sections and keys of the settings file; the keys carry their colon.
constexpr std::string_view kSpeed = "SPEED";
constexpr std::string_view kGeneral = "GENERAL";
constexpr std::string_view kAutoPlay = "AUTO-PLAY";
constexpr std::string_view kSound = "SOUND";

constexpr std::string_view kPlaySpeed = "PlaySpeed:";
constexpr std::string_view kAlwaysHint = "AlwaysHint:";
constexpr std::string_view kMinimizeToTray = "MinimizeToTray:";
constexpr std::string_view kAlwaysOnTop = "AlwaysOnTop:";
constexpr std::string_view kThoroughSolving = "ThoroughSolving:";
constexpr std::string_view kAlwaysPlayAgain = "AlwaysPlayAgain:";
constexpr std::string_view kPlayTime = "PlayTime:";
// The 2 belongs to the key text although the field name has none; changing it would make existing
// files fall back to the default.
constexpr std::string_view kPlaySoundOnStart = "PlaySoundOnStart2:";
constexpr std::string_view kSoundFile = "SoundFile:";

}  // namespace

SettingsRecord settingsRecord;

// Fallback values come from a fresh record, not from settingsRecord, so loading again does not
// carry over earlier options.
void LoadSettings(const CConfig& config) {
  const SettingsRecord defaults;
  SettingsRecord r;
  r.PlaySpeed = config.GetInt(kSpeed, kPlaySpeed, defaults.PlaySpeed);
  // The flags are stored as numbers; 1, 2 or -1 all read as on.
  r.AlwaysHint = config.GetInt(kGeneral, kAlwaysHint, defaults.AlwaysHint) != 0;
  r.MinimizeToTray = config.GetInt(kGeneral, kMinimizeToTray, defaults.MinimizeToTray) != 0;
  r.AlwaysOnTop = config.GetInt(kGeneral, kAlwaysOnTop, defaults.AlwaysOnTop) != 0;
  r.ThoroughSolving = config.GetInt(kGeneral, kThoroughSolving, defaults.ThoroughSolving) != 0;
  r.AlwaysPlayAgain = config.GetInt(kAutoPlay, kAlwaysPlayAgain, defaults.AlwaysPlayAgain) != 0;
  r.PlayTime = config.GetInt(kAutoPlay, kPlayTime, defaults.PlayTime);
  r.PlaySoundOnStart = config.GetInt(kSound, kPlaySoundOnStart, defaults.PlaySoundOnStart) != 0;
  r.SoundFile = config.GetString(kSound, kSoundFile, defaults.SoundFile);

  // An outlying speed is replaced, not clamped: 11 gives 2, not 10.
  if (r.PlaySpeed < 1 || r.PlaySpeed > 10) r.PlaySpeed = defaults.PlaySpeed;
  // A time limit only makes sense when auto-play goes on from game to game.
  if (r.PlayTime < 6) r.AlwaysPlayAgain = true;
  // Assigned last, so settingsRecord does not hold uncorrected values in between.
  settingsRecord = r;
}

bool SaveSettings(CConfig& config, const SettingsRecord& values) {
  // Every write is attempted even after a failure, as each key is written on its own.
  bool ok = config.WriteInt(kSpeed, kPlaySpeed, values.PlaySpeed);
  // Unlike &&, &= still evaluates its right side when ok is already false.
  ok &= config.WriteInt(kGeneral, kAlwaysHint, values.AlwaysHint ? 1 : 0);
  ok &= config.WriteInt(kGeneral, kMinimizeToTray, values.MinimizeToTray ? 1 : 0);
  ok &= config.WriteInt(kGeneral, kAlwaysOnTop, values.AlwaysOnTop ? 1 : 0);
  ok &= config.WriteInt(kGeneral, kThoroughSolving, values.ThoroughSolving ? 1 : 0);
  ok &= config.WriteInt(kAutoPlay, kAlwaysPlayAgain, values.AlwaysPlayAgain ? 1 : 0);
  // PlayTime 3 with AlwaysPlayAgain off is saved as it stands, but loads back with AlwaysPlayAgain
  // on.
  ok &= config.WriteInt(kAutoPlay, kPlayTime, values.PlayTime);
  ok &= config.WriteInt(kSound, kPlaySoundOnStart, values.PlaySoundOnStart ? 1 : 0);
  ok &= config.WriteString(kSound, kSoundFile, values.SoundFile);
  return ok;
}

}  // namespace settings
