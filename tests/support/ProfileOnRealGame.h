#pragma once
// A real card game's window on the tests' X display, found and read through the
// game's table profile, for the profiles' tests against the running games.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "gamescreen/TableProfile.h"
#include "platform/x11/X11Desktop.h"
#include "tests/support/BoardText.h"

namespace testsupport {

// Ends a game started by the test (pid from fork; nothing when it is not above 0)
// and waits for it.
inline void endGame(pid_t game) {
  if (game <= 0) return;
  ::kill(game, SIGTERM);
  int status = 0;
  ::waitpid(game, &status, 0);
}

// The visible top-level window of a class the profile takes, titled `title`, once it
// shows (up to 30 s); kNoWindow when none did.
inline platform::WindowId waitForProfileWindow(platform::X11Desktop& desk, const gamescreen::TableProfile& profile,
                                               const std::string& title) {
  for (int i = 0; i < 300; ++i) {
    for (const auto& listed : desk.topLevelWindowFacts())
      if (profile.takesWindowClass(listed.facts.windowClass) && listed.facts.visible &&
          desk.windowTitle(listed.id) == title)
        return listed.id;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return platform::kNoWindow;
}

// Reads the window through the profile, a look every 150 ms up to `looks` looks,
// until a read succeeds and shows other columns or foundations than `before` (when
// given; every move and every new deal changes them, while a free cell may still be
// drawn a moment after the rest): the games draw their tables a moment after the
// window shows and after each move. The last reading.
inline gamescreen::TableReading readProfileWindow(platform::X11Desktop& desk, platform::WindowId window,
                                                  gamescreen::TableProfile& profile, int looks,
                                                  const gamescreen::mainType* before = nullptr) {
  gamescreen::TableReading reading;
  const auto changed = [&] {
    if (!before) return true;
    for (int i = 0; i < 8; ++i)
      if (pileText(reading.board.columns[i]) != pileText(before->columns[i])) return true;
    for (int i = 0; i < 4; ++i)
      if (pileText(reading.board.foundations[i]) != pileText(before->foundations[i])) return true;
    return false;
  };
  for (int i = 0; i < looks && !(reading.ok && changed()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    platform::WindowRect r;
    platform::PixelView picture;
    if (desk.windowRect(window, r) && desk.captureScreen(r.left, r.top, r.right - 1, r.bottom - 1, picture))
      reading = profile.readTable(picture);
  }
  return reading;
}

}  // namespace testsupport
