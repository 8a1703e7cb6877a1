/*
 * Deals a numbered FreeCell layout by drawing from a shrinking deck.
 */
#include "gamescreen/MicrosoftDeal.h"

namespace gamescreen {

std::array<std::vector<int>, 8> microsoftDealCards(std::uint32_t number) {
  std::uint32_t seed = number;
  auto rand = [&seed] {
    seed = (seed * 214013u + 2531011u) & 0x7FFFFFFFu;
    return static_cast<int>(seed >> 16);
  };
  int deck[52];
  for (int k = 0; k < 52; ++k) deck[k] = k;
  std::array<std::vector<int>, 8> columns;
  for (int left = 52, dealt = 0; left > 0; --left, ++dealt) {
    // Deal 1 starts with 2745024 >> 16 = 41, and 41 % 52 picks card 41.
    const int j = rand() % left;
    columns[dealt % 8].push_back(deck[j]);
    // The last undealt card fills the gap.
    deck[j] = deck[left - 1];
  }
  return columns;
}

}  // namespace gamescreen
