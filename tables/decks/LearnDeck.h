#pragma once
// Learning a deck at the card size a table shows.

#include "tables/decks/SvgDeck.h"
#include "tables/kpat/CardTemplates.h"

namespace decks {

// Renders the deck's faces at the card width a table shows, and the height the deck's
// proportions give, into the templates. False when the deck is not loaded or the
// size is too small to read.
bool learnDeck(const SvgDeck& deck, int width, kpat::CardTemplates& templates);

}  // namespace decks
