#pragma once
// Points and rectangles of the game-window image used by the screen reader.

namespace gamescreen {

// (x, y) in game-window image coordinates; (-1, -1) means "no point".
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// (left, top, right, bottom), all four edges inclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  // The aiming point of a box: its centre with integer halves.
  Point centre() const { return {left + (right - left + 1) / 2, top + (bottom - top + 1) / 2}; }
};

}  // namespace gamescreen
