/*
 * Works out, by plain arithmetic on rectangles, how large a browser window must be for its page
 * area to fit the game.
 */
#include "gamescreen/BrowserFit.h"

namespace gamescreen {

std::optional<WindowSize> browserSizeForPage(const platform::WindowRect& outer,
                                             const platform::WindowRect& area) {
  // Outer minus area is the frame, which is kept: outer 900 and area 860 want 888, so the first
  // step asks for 883. The area is then 843, too narrow, and the next step asks for exactly 888.
  const int wantedWidth = outer.width() - area.width() + kPageWidth;
  const int wantedHeight = outer.height() - area.height() + kPageHeight;
  if (area.height() != kPageHeight) return WindowSize{wantedWidth - 5, wantedHeight};
  if (area.width() > kPageWidth) return WindowSize{wantedWidth - 5, outer.height()};
  if (area.width() < kPageWidth) return WindowSize{wantedWidth, outer.height()};
  return std::nullopt;
}

bool pageAreaFromContent(int windowWidth, int windowHeight, Point inWindow, Point onPage,
                         platform::WindowRect& area) {
  const int left = inWindow.x - onPage.x;
  const int top = inWindow.y - onPage.y;
  const platform::WindowRect found{left, top, windowWidth - left, windowHeight - left};
  // On failure the caller's area stays untouched.
  if (left < 0 || top < 0 || found.width() <= 0 || found.height() <= 0) return false;
  area = found;
  return true;
}

}  // namespace gamescreen
