#pragma once
// Reads AisleRiot's FreeCell table from a picture of its window: the piles from the
// felt and the slots, the cards of each column from their top edges, then every card
// compared with the deck's faces drawn at the size on screen.

#include "platform/PixelView.h"
#include "tables/aisleriot/TableLayout.h"
#include "tables/kpat/CardTemplates.h"
#include "tables/kpat/TableReader.h"

namespace aisleriot {

struct TableRead : kpat::TableRead {
  // The height of the table's cards, when a table shows (the faces to compare with
  // must have this size and the layout's card width).
  int cardHeight = 0;
};

// Reads the table. The result has the KPatience reader's form: `ok` only when every
// card matched one face with confidence and the board holds the 52 cards once each
// (foundations and free cells left to right, a foundation as its top card, columns
// deepest card first, each card's x, y its aiming point in picture pixels: the middle
// of the part of it that shows). Faces of another size give a failed read with the
// layout and card height filled in, so that the caller can draw them at that size.
// `lastRead`, the board of the last read that passed (in the same form), settles a
// covered card squeezed too short to tell from others of its looks when the card
// read at its place then is among them, and every card it has in that column fits
// what shows now.
TableRead readTable(const platform::PixelView& picture, const kpat::CardTemplates& faces,
                    const gamescreen::mainType* lastRead = nullptr);

// True when the four foundations of a table laid out as `layout` each show a king:
// the won game, whose columns the game's message may hide. Needs faces of the
// layout's card size.
bool showsKingsHome(const platform::PixelView& picture, const TableLayout& layout, const kpat::CardTemplates& faces);

}  // namespace aisleriot
