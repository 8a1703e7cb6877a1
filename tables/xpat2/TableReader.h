#pragma once
// Reads xpat2's FreeCell table from a picture of its window: the piles from their
// outlines, then every card by its strip compared with the learnt faces.

#include "platform/PixelView.h"
#include "tables/kpat/TableReader.h"
#include "tables/xpat2/FaceStrips.h"

namespace xpat2 {

// The result has the KPatience reader's form: `ok` only when every card was read and
// the board holds the 52 cards once each (foundations and free cells left to right,
// a foundation as its top card, columns deepest card first, each card's x, y its
// aiming point in picture pixels: the middle of the part of it that shows).
// A column cut by the picture's bottom fails the read with `windowHeightWanted` set
// to heightShowingLongestColumn.
kpat::TableRead readTable(const platform::PixelView& picture, const FaceStrips& faces);

// The picture height that shows the longest column a game can build whole, with a
// margin below it: the game does not squeeze its columns, so a window of that height
// never cuts one.
int heightShowingLongestColumn(const kpat::TableLayout& layout);

// What the status line says when a column runs past the window's bottom.
extern const char* const kColumnCutFailure;

}  // namespace xpat2
