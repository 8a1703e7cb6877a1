#pragma once
// Sizing a browser window so that its page area shows the whole 848 x 600 page of
// the game at 100 % zoom.

#include <optional>

#include "gamescreen/Geometry.h"
#include "platform/Desktop.h"

namespace gamescreen {

inline constexpr int kPageWidth = 848;
inline constexpr int kPageHeight = 600;

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The outer size the browser with outer rectangle `outer` gets when its page area
// is `area` (both in the same coordinates, right and bottom exclusive), or nothing
// when the page area already is 848 x 600. A wrong height fixes both sides with the
// width five pixels short; the next step then sets the width alone: wider areas go
// to five pixels less than wanted, narrower ones to the wanted width.
std::optional<WindowSize> browserSizeForPage(const platform::WindowRect& outer,
                                             const platform::WindowRect& area);

// The page area of a browser window that has no page-area window of its own (as
// browsers on X11): found from one point of the page, seen at `inWindow` (game-window
// image coordinates) and drawn by the page at `onPage`. The page's top-left corner
// is the page area's; the browser's frame is taken to be as wide on the right and at
// the bottom as on the left. Answers false when that puts the page outside the
// window of `windowWidth` x `windowHeight`.
bool pageAreaFromContent(int windowWidth, int windowHeight, Point inWindow, Point onPage,
                         platform::WindowRect& area);

}  // namespace gamescreen
