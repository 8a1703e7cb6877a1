#pragma once
// Which pixels of a card face the card itself covers. Most decks' cards are opaque
// within their rounded corners, but some (Future's) leave parts of their rectangle
// clear: a tab stands above the card, and beside it the table or the card below
// shows. Those parts are no part of the face and are left out of comparisons.

#include <cstdint>
#include <vector>

namespace kpat {

struct FaceMask {
  int width = 0;
  int height = 0;
  // Three bytes a pixel, in step with the blue, green and red bytes of the face: 1
  // where the card covers the pixel, 0 where it leaves it clear.
  std::vector<std::uint8_t> bytes;

  bool empty() const { return width == 0; }
  const std::uint8_t* row(int y) const { return bytes.data() + static_cast<std::size_t>(y) * width * 3; }
  bool covers(int x, int y) const { return row(y)[3 * x] != 0; }
};

}  // namespace kpat
