#pragma once
// Helpers for tests that run the project's programs on a real X display as a
// person would: waiting for their windows, and a private copy of the assistant
// whose settings file belongs to the test.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"

namespace testsupport {

// The id of the first visible window whose title matches, waiting up to 20 s;
// empty when none appeared.
inline std::string waitForWindow(const std::string& titlePattern) {
  return commandOutput("timeout 20 xdotool search --sync --onlyvisible --name '" + titlePattern +
                       "' 2>/dev/null | head -n 1");
}

// Places the table's window and the assistant's dialog side by side as a user
// does, the dialog to the right, and gives the table the foreground.
inline void placeSideBySide(const std::string& tableWindow, const std::string& dialog) {
  commandOutput("xdotool windowmove " + tableWindow + " 10 30");
  commandOutput("xdotool windowmove " + dialog + " 900 30");
  commandOutput("xdotool windowactivate --sync " + tableWindow + " 2>/dev/null");
}

// Saves a picture of the whole display as build/screenshots/NAME, for the one who
// reads a test's log.
inline void keepScreenshot(const std::string& name) {
  const std::filesystem::path shots = std::filesystem::path(MIVEX_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  commandOutput("import -window root '" + (shots / name).string() + "' 2>/dev/null");
}

// The assistant's history of finished games under the data folder `dataHome` (a
// line per game: when, the table, the moves played, won or lost), for the message
// of a failed test: a game given up at once reads apart from one played and lost.
inline std::string recordedGames(const std::filesystem::path& dataHome) {
  std::ifstream in(dataHome / "mivex" / "game-history.tsv");
  if (!in) return "the assistant recorded no finished game";
  std::ostringstream text;
  text << in.rdbuf();
  return "the assistant's record of finished games:\n" + text.str();
}

// Makes `dir` afresh with a copy of the built assistant and a settings file for
// unattended play at the fastest pace (the assistant keeps its settings beside its
// executable), always on top, no hints, playing again without limit. `sound` is
// the [SOUND] section's lines: by default no start sound. `general` adds lines to
// the [GENERAL] section.
inline void makeFastAssistantCopy(const std::filesystem::path& dir,
                                  const char* sound = "PlaySoundOnStart2:=0\nSoundFile:=Zelkor.wav\n",
                                  const char* general = "") {
  namespace fs = std::filesystem;
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(MIVEX_BINARY_DIR) / "bin" / "mivex", dir / "mivex");
  std::ofstream ini(dir / "Zelkor.ini");
  ini << "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
      << general << "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n[SOUND]\n" << sound;
}

}  // namespace testsupport
