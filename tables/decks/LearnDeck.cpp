#include "tables/decks/LearnDeck.h"

#include <cmath>

namespace decks {

bool learnDeck(const SvgDeck& deck, int width, kpat::CardTemplates& templates) {
  if (!deck.loaded() || width <= 0) return false;
  const int height = static_cast<int>(std::lround(width * deck.aspect()));
  return templates.set(deck.renderFaces(width, height));
}

}  // namespace decks
