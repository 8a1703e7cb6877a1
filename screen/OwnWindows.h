#pragma once
// Whether the program's own windows hide part of the game area, so that what the
// screen shows there is not the game.

#include <vector>

#include "platform/Desktop.h"
#include "screen/WindowFinder.h"

namespace screen {

// A window of the program as the program itself knows it, in screen pixels.
struct KnownOwnWindow {
  platform::WindowId id = platform::kNoWindow;
  platform::WindowRect rect;
};

// True when a window of the program overlaps `area` (screen pixels) above the game
// window (state.gameWindow). The program's windows are those of isOwnWindow and
// those in `known`. A window the desktop lists counts when it is visible, not
// minimised and stacked above the game window; a `known` window the desktop does
// not list (a pop-up menu, or a window of another display) counts as above it.
bool ownWindowCovers(platform::Desktop& desktop, const GameWindowState& state, const platform::WindowRect& area,
                     const std::vector<KnownOwnWindow>& known);

}  // namespace screen
