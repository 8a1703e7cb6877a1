#pragma once
// Where AisleRiot's FreeCell table lies in a picture of its window. The game scales
// its cards with the window, so the card size and the sixteen piles are found from
// the felt, the empty piles' slots and the cards alone, at any size. The layout is
// given in the KPatience reader's terms, so that the solver-board conversion and the
// consistency check are shared.

#include <optional>
#include <string>

#include "platform/PixelView.h"
#include "tables/kpat/TableLayout.h"

namespace aisleriot {

struct TableLayout {
  // Each pile's left edge and the top of the card it holds or would hold; a column's
  // bottom is the bottom of its last card (of its slot when empty).
  kpat::TableLayout piles;
  int cardHeight = 0;
  // The felt's last row below the columns: a long column the game cannot squeeze
  // enough runs on under the window's status bar from there.
  int feltBottom = 0;
};

// The felt, as the game paints it (slightly grained), and an empty pile's slot.
bool isFelt(platform::Colour c);
bool isSlot(platform::Colour c);

// Finds the layout: four free cells and four foundations (left to right) in the top
// row, eight columns below. Nothing, with why, when no such table shows.
std::optional<TableLayout> findTableLayout(const platform::PixelView& picture, std::string* why = nullptr);

}  // namespace aisleriot
