#pragma once
// Where KPatience's FreeCell table lies in a picture of its window: the card size
// and the sixteen piles, found from the felt and the card faces alone, so that any
// window size (the game scales its cards with the window) gives the same answer.

#include <array>
#include <optional>
#include <string>

#include "platform/PixelView.h"

namespace kpat {

// One pile's place: left edge, top of its first card and bottom of its last card, in
// picture pixels, all inclusive. An empty pile's outline is drawn a little inside
// the place a card would take.
struct PileSpan {
  int left = 0;
  int top = 0;
  int bottom = 0;
};

struct TableLayout {
  // The height follows from the deck's proportions, which the picture alone does not
  // show where columns overlap and empty outlines are smaller than a card.
  int cardWidth = 0;
  std::array<PileSpan, 4> freeCells;    // left to right
  std::array<PileSpan, 4> foundations;  // left to right
  std::array<PileSpan, 8> columns;      // left to right
};

// Finds the layout, or returns nothing and says why in `why` (if given).
std::optional<TableLayout> findTableLayout(const platform::PixelView& picture, std::string* why = nullptr);

}  // namespace kpat
