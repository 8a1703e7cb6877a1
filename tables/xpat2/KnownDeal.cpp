#include "tables/xpat2/KnownDeal.h"

namespace xpat2 {

gamescreen::mainType knownDeal() {
  // Read off the game's own table; the aces and court cards whose strips alone do not
  // show the suit to the eye were told apart by playing them to where they show whole.
  static const char* const kColumns[8] = {
      "4S 9C 9S 9D 8H QH 2D", "8S 3S KC TH TC KD",    "JS 7H 6C 6D JD 7D JH", "2C 6S TS TD AH 4D",
      "9H 8C 7S 5S 5C 5H 8D", "AD AC 3H KH KS 4H", "2H 7C AS 6H 2S JC QC", "3D 3C QS 5D 4C QD",
  };
  gamescreen::mainType deal;
  for (int c = 0; c < 8; ++c) {
    // Cards of two letters, one space apart.
    for (const char* p = kColumns[c];; p += 3) {
      gamescreen::card card;
      card.rank = p[0];
      card.suit = p[1];
      card.colour = card.suit == 'H' || card.suit == 'D' ? 2 : 1;
      deal.columns[c].push_back(card);
      if (!p[2]) break;
    }
  }
  return deal;
}

}  // namespace xpat2
