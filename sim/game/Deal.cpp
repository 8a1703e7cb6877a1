#include "sim/game/Deal.h"

#include "gamescreen/MicrosoftDeal.h"

namespace sim {

Columns microsoftDeal(std::uint32_t number) {
  // The generator numbers a card by rank with the suits clubs, diamonds, hearts,
  // spades within each rank.
  static const Suit deckSuits[4] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
  Columns columns;
  const auto dealt = gamescreen::microsoftDealCards(number);
  for (int i = 0; i < 8; ++i)
    for (int k : dealt[i]) columns[i].push_back(Card{k / 4 + 1, deckSuits[k % 4], true});
  return columns;
}

}  // namespace sim
