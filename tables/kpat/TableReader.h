#pragma once
// Reads KPatience's FreeCell table from a picture of its window: the layout from the
// felt, then every card by comparison with the deck's faces at the size on screen.

#include <cstdint>
#include <optional>
#include <string>

#include "gamescreen/MainType.h"
#include "platform/PixelView.h"
#include "tables/kpat/CardTemplates.h"
#include "tables/kpat/TableLayout.h"

namespace kpat {

struct TableRead {
  // The piles as found, when the picture shows a table at all.
  std::optional<TableLayout> layout;
  // True when every card was read with confidence and the board passed the
  // consistency check; `board` then holds the position (foundations and free cells
  // left to right, a foundation as its top card, columns deepest card first, each
  // card's x, y its aiming point in picture pixels).
  bool ok = false;
  gamescreen::mainType board;
  // Why the read failed, for the status line.
  std::string failure;
  // The picture's height at which the table would show whole, when it runs on below
  // the picture's bottom; 0 otherwise.
  int windowHeightWanted = 0;
};

// True when the templates have the card size the layout shows, so that they can read it.
bool templatesFit(const TableLayout& layout, const CardTemplates& templates);

// True when a card lies on the pile rather than its empty outline. Needs templates
// of the table's card size.
bool pileShowsCard(const platform::PixelView& picture, const PileSpan& pile, const CardTemplates& templates);

// Reads the table. Templates of another size than the table's cards give a failed
// read with the layout filled in, so that the caller can learn the deck at that size.
// `dealNumber`, the classic deal on the table as the game's title names it, tells
// covered aces apart where the faces do not (a deck whose aces show only their rank
// at the top).
TableRead readTable(const platform::PixelView& picture, const CardTemplates& templates,
                    std::optional<std::uint32_t> dealNumber = std::nullopt);

}  // namespace kpat
