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

std::string findInconsistency(const gamescreen::mainType& board) {
  std::array<int, kCards> seen{};
  std::string problem;
  auto count = [&](const gamescreen::card& c, int fromRank) {
    const int suit = suitNumber(c.suit);
    const int rank = c.rankValue();
    if (suit < 0 || rank == 0) {
      if (problem.empty()) problem = "a card could not be read";
      return;
    }
    for (int r = fromRank < 1 ? rank : fromRank; r <= rank; ++r) ++seen[cardIndex(suit, r)];
  };
  for (const auto& pile : board.foundations) {
    if (pile.size() > 1) return "a foundation shows more than its top card";
    for (const auto& c : pile) count(c, 1);
  }
  for (const auto& pile : board.freeCells) {
    if (pile.size() > 1) return "a free cell holds more than one card";
    for (const auto& c : pile) count(c, 0);
  }
  for (const auto& pile : board.columns)
    for (const auto& c : pile) count(c, 0);
  if (!problem.empty()) return problem;
  int missing = 0;
  for (int i = 0; i < kCards; ++i) {
    if (seen[i] > 1) return "the card " + cardName(i) + " was read " + std::to_string(seen[i]) + " times";
    if (seen[i] == 0) ++missing;
  }
  if (missing > 0) return std::to_string(missing) + " of the 52 cards were not found";
  return {};
}

}  // namespace kpat
