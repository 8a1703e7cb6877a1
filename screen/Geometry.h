#pragma once
// Points and the small geometry operations shared by the game loop, the move
// display and the screen readers. Rectangles are (left, top, right, bottom) with
// all four edges inclusive unless a function says otherwise.

#include "platform/Desktop.h"

namespace screen {

// (x, y); (-1, -1) means "no point". A point is valid when both are >= 0.
struct Point {
  int x = -1;
  int y = -1;
  bool valid() const { return x >= 0 && y >= 0; }
  bool operator==(const Point&) const = default;
};

// (left + (right - left + 1) / 2, top + (bottom - top + 1) / 2), truncating division.
Point rectCentre(int left, int top, int right, int bottom);
// Euclidean distance in single precision: the squared sum in 64-bit integers,
// converted to float, square root in double, rounded to float.
float pointDistance(int x1, int y1, int x2, int y2);
bool samePoint(int x1, int y1, int x2, int y2);
// left <= x <= right and top <= y <= bottom.
bool pointInRect(int left, int top, int right, int bottom, int x, int y);
// 0 <= x <= width and 0 <= y <= height of the window's outer rectangle (the width
// and height themselves count as inside). False when the window is gone.
bool pointInWindow(platform::Desktop& desktop, platform::WindowId w, int x, int y);

}  // namespace screen
