/*
 * Checks a board by tallying how often each card shows and accepting only a tally of one for all
 * 52. Overfull piles and unread cards are rejected first, because the tally passes over unread
 * cards and takes each foundation card for a whole pile.
 */
#include "tables/kpat/FullDeckCheck.h"

#include <array>

#include "tables/kpat/CardIndex.h"

namespace kpat {

namespace {

int suitNumber(char suit) {
  for (int s = 0; s < 4; ++s)
    if (kSuits[s] == suit) return s;
  return -1;
}

std::string cardName(int index) { return std::string{rankOf(index), suitOf(index)}; }

}  // namespace

std::array<int, kCards> cardsShown(const gamescreen::mainType& board) {
  std::array<int, kCards> seen{};
  auto count = [&](const gamescreen::card& c, bool standsForPile) {
    const int suit = suitNumber(c.suit);
    const int rank = c.rankValue();
    if (suit < 0 || rank == 0) return;
    // A five of hearts on a foundation counts indices 26 to 30, ace to five; in a column it counts
    // 30 alone.
    for (int r = standsForPile ? 1 : rank; r <= rank; ++r) ++seen[cardIndex(suit, r)];
  };
  for (const auto& pile : board.foundations)
    for (const auto& c : pile) count(c, true);
  for (const auto& pile : board.freeCells)
    for (const auto& c : pile) count(c, false);
  for (const auto& pile : board.columns)
    for (const auto& c : pile) count(c, false);
  return seen;
}

std::string findInconsistency(const gamescreen::mainType& board) {
  // A four and a five in one foundation would count ace to four twice.
  for (const auto& pile : board.foundations)
    if (pile.size() > 1) return "a foundation shows more than its top card";
  for (const auto& pile : board.freeCells)
    if (pile.size() > 1) return "a free cell holds more than one card";
  const auto known = [](const gamescreen::Pile& pile) {
    for (const auto& c : pile)
      if (suitNumber(c.suit) < 0 || c.rankValue() == 0) return false;
    return true;
  };
  for (const auto* piles : {&board.foundations, &board.freeCells})
    for (const auto& pile : *piles)
      if (!known(pile)) return "a card could not be read";
  for (const auto& pile : board.columns)
    if (!known(pile)) return "a card could not be read";
  const std::array<int, kCards> seen = cardsShown(board);
  int missing = 0;
  for (int i = 0; i < kCards; ++i) {
    // A card misread as another leaves one doubled and one missing; the doubled one is reported,
    // since this returns before the missing count is looked at.
    if (seen[i] > 1) return "the card " + cardName(i) + " was read " + std::to_string(seen[i]) + " times";
    if (seen[i] == 0) ++missing;
  }
  if (missing > 0) return std::to_string(missing) + " of the 52 cards were not found";
  return {};
}

}  // namespace kpat
