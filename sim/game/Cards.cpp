/*
 * Turns ranks, suits and whole cards into short text.
 */
#include "sim/game/Cards.h"

namespace sim {

char rankLetter(int rank) {
  static const char letters[] = "A23456789TJQK";
  return rank >= 1 && rank <= 13 ? letters[rank - 1] : '.';
}

char suitLetter(Suit s) {
  static const char letters[] = "SHCD";
  // The mask keeps the index within the four letters for any enum value.
  return letters[suitIndex(s) & 3];
}

std::string cardText(const Card& c) {
  if (!c.faceUp) return "##";
  return {rankLetter(c.rank), suitLetter(c.suit)};
}

}  // namespace sim
