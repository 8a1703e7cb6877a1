/*
 * Computes centres, distances and containment on integer coordinates; only pointInWindow needs the
 * desktop, which it asks for the window's rectangle on each call.
 */
#include "screen/Geometry.h"

#include <cmath>

namespace screen {

Point rectCentre(int left, int top, int right, int bottom) {
  // The + 1 counts both inclusive edges: 10 to 19 is ten pixels and gives 10 + 5 = 15, the
  // right-hand one of the two middle pixels.
  return Point{left + (right - left + 1) / 2, top + (bottom - top + 1) / 2};
}

float pointDistance(int x1, int y1, int x2, int y2) {
  // 64-bit: the squared sum of screen-sized differences overflows 32 bits.
  const long long dx = static_cast<long long>(x2) - x1;
  const long long dy = static_cast<long long>(y2) - y1;
  const long long sum = dx * dx + dy * dy;
  return static_cast<float>(std::sqrt(static_cast<double>(static_cast<float>(sum))));
}

bool samePoint(int x1, int y1, int x2, int y2) { return x1 == x2 && y1 == y2; }

bool pointInRect(int left, int top, int right, int bottom, int x, int y) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

// x and y count from the window's own top-left corner, so its position on the screen plays no
// part.
bool pointInWindow(platform::Desktop& desktop, platform::WindowId w, int x, int y) {
  platform::WindowRect r;
  if (!desktop.windowRect(w, r)) return false;
  return x >= 0 && x <= r.width() && y >= 0 && y <= r.height();
}

}  // namespace screen
