#pragma once
// Points and rectangles of the game-window image used by the screen reader.

#include "screen/Geometry.h"

namespace gamescreen {

// (x, y) in game-window image coordinates; (-1, -1) means "no point".
using Point = screen::Point;

// (left, top, right, bottom), all four edges inclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
  // The aiming point of a box: its centre with integer halves.
  Point centre() const { return screen::rectCentre(left, top, right, bottom); }
};

}  // namespace gamescreen
