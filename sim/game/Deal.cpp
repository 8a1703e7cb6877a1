#include "sim/game/Deal.h"

namespace sim {

Columns microsoftDeal(std::uint32_t number) {
  std::uint32_t seed = number;
  auto rand = [&seed]() {
    seed = (seed * 214013u + 2531011u) & 0x7FFFFFFFu;
    return static_cast<int>(seed >> 16);
  };
  // Card k of the fresh deck: rank k / 4 + 1, suits in the order clubs, diamonds,
  // hearts, spades within each rank.
  static const Suit deckSuits[4] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
  int deck[52];
  for (int k = 0; k < 52; ++k) deck[k] = k;
  Columns columns;
  int left = 52;
  for (int i = 0; i < 52; ++i) {
    int j = rand() % left;
    int k = deck[j];
    deck[j] = deck[--left];
    columns[i % 8].push_back(Card{k / 4 + 1, deckSuits[k % 4], true});
  }
  return columns;
}

}  // namespace sim
