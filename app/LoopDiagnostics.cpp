/*
 * Puts a snapshot of the running program into one text of labelled lines, each ended by a line
 * feed. The screen's part comes from the object passed in, while the auto-play flag and the
 * settings are read from shared state at the moment of the call.
 */
#include "app/LoopDiagnostics.h"

#include "app/AutoPlayFlags.h"
#include "settings/Settings.h"

namespace app {

std::string DiagnosticsText(gamescreen::GameScreen& screen) {
  const settings::SettingsRecord& r = settings::settingsRecord;
  const gamescreen::Point origin = screen.GetOrigin();
  std::string text = "Freecell Mivex 3.7 - Pogo version\n";
  text += "Screen state: " + std::to_string(screen.screenState()) + "\n";
  text += "Game area origin: " + std::to_string(origin.x) + "," + std::to_string(origin.y) + "\n";
  // The choice yields a bare character pointer, which cannot be added to a literal, hence the
  // explicit std::string.
  text += "Game window found: " + std::string(screen.IsGameWindowFound() ? "yes" : "no") + "\n";
  text += "Last screen report: " + std::string(screen.lastReport()) + "\n";
  text += "Auto-play: " + std::string(autoPlayOn ? "on" : "off") + "\n";
  text += "Settings: PlaySpeed " + std::to_string(r.PlaySpeed) + ", AlwaysHint " + std::to_string(r.AlwaysHint) +
          ", MinimizeToTray " + std::to_string(r.MinimizeToTray) + ", AlwaysOnTop " + std::to_string(r.AlwaysOnTop) +
          ", ThoroughSolving " + std::to_string(r.ThoroughSolving) + ", AlwaysPlayAgain " +
          std::to_string(r.AlwaysPlayAgain) + ", PlayTime " + std::to_string(r.PlayTime) + ", PlaySoundOnStart " +
          std::to_string(r.PlaySoundOnStart) + ", SoundFile " + r.SoundFile + "\n";
  return text;
}

}  // namespace app
