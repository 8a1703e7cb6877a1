#pragma once
// Learning a deck at the card size a table shows.

#include "platform/PixelView.h"
#include "tables/decks/SvgDeck.h"
#include "tables/kpat/CardTemplates.h"
#include "tables/kpat/TableLayout.h"

namespace decks {

// Renders the deck's faces at the card width a table shows, and the height the deck's
// proportions give, into the templates. False when the deck is not loaded or the
// size is too small to read.
bool learnDeck(const SvgDeck& deck, int width, kpat::CardTemplates& templates);

// The same at the card size the picture shows: the width the layout found and the
// height the whole faces at the foot of the columns show, which the game may draw a
// row or two off the deck's proportions. Where no whole face tells the height, the
// deck's proportions give it.
bool learnDeck(const SvgDeck& deck, const platform::PixelView& picture, const kpat::TableLayout& layout,
               kpat::CardTemplates& templates);

}  // namespace decks
