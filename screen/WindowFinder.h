#pragma once
// Choosing the top-level window that shows the game, by elimination and position,
// and small window queries built on platform::Desktop.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "screen/Geometry.h"

namespace screen {

// Class-name fragments of shell, tool and utility windows that never hold the game
// (case-sensitive substring test).
extern const std::array<const char*, 40> windowSkipClasses;

// What the finder reads and writes; the game screen model owns one.
struct GameWindowState {
  platform::WindowId gameWindow = platform::kNoWindow;
  // Set only when the game-area point was verified to lie in the chosen window.
  platform::WindowId rememberedGameWindow = platform::kNoWindow;
  // The class of gameWindow, as read when it was chosen ("" while none is).
  std::string gameWindowClass;
  // Game-area reference point relative to the window's outer top-left corner;
  // (0, 0) means not located.
  int originX = 0;
  int originY = 0;
  // The program's own dialog window, and the program's process id (0: unknown):
  // no window of the program is ever chosen, whatever its kind.
  platform::WindowId ownWindow = platform::kNoWindow;
  std::uint32_t ownProcess = 0;
};

// True when the listed window is one of the program's own (see GameWindowState).
bool isOwnWindow(const GameWindowState& state, const platform::ListedWindow& listed);

// Appends every top-level window that could hold the game (visible, not minimised,
// titled, class not skipped, title without "Microsoft Store", outer size above
// 450 x 400), top of the Z order first. Returns the list's size afterwards.
int enumerateCandidateWindows(platform::Desktop& desktop, std::vector<platform::WindowId>& list);

// Sets state.gameWindow: the remembered window while it stays usable, otherwise the
// topmost candidate, which with a set origin must also own the window at the
// game-area point (it is then remembered; if not, the pass fails and the memory is
// cleared). True when gameWindow is set afterwards.
bool FindGameWindow(platform::Desktop& desktop, GameWindowState& state);

// First descendant of `parent` whose class contains every `include` fragment and no
// `exclude` fragment; kNoWindow when none.
platform::WindowId findChildWindowByClass(platform::Desktop& desktop, platform::WindowId parent,
                                          const std::vector<std::string>& include,
                                          const std::vector<std::string>& exclude,
                                          bool caseSensitive);

// The top-level window above `w` (following parents, and owners of top-level
// windows); kNoWindow for kNoWindow, the desktop window for itself.
platform::WindowId topLevelAncestor(platform::Desktop& desktop, platform::WindowId w);

// The screen point of window-image point (x, y): the outer rectangle's top-left
// plus (x, y). False, with `out` unchanged, when the window is gone.
bool windowToScreen(platform::Desktop& desktop, platform::WindowId w, int x, int y,
                    platform::ScreenPoint& out);
// The same as a value; a window that is gone counts as lying at (0, 0).
platform::ScreenPoint windowToScreen(platform::Desktop& desktop, platform::WindowId w, int x, int y);

}  // namespace screen
