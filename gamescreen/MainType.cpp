/*
 * Compares, searches and cleans a board made of four free cells, four foundations and eight
 * columns. The searches and the count share one walk over all piles, which a visitor can end early
 * by returning true. Comparison goes pile by pile, so the same cards in another column or cell
 * make a different board.
 */
#include "gamescreen/MainType.h"

#include <algorithm>

namespace gamescreen {

// Any other character, such as '.', gives 0, below every real rank.
int card::rankValueOf(char rank) {
  switch (rank) {
    case 'A': return 1;
    case 'T': return 10;
    case 'J': return 11;
    case 'Q': return 12;
    case 'K': return 13;
    default: return (rank >= '2' && rank <= '9') ? rank - '0' : 0;
  }
}

namespace {

bool sameCards(const Pile& a, const Pile& b, bool compareBacks) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].rank != b[i].rank || a[i].suit != b[i].suit) return false;
    if (compareBacks && a[i].backShown != b[i].backShown) return false;
  }
  return true;
}

template <std::size_t N>
bool samePiles(const std::array<Pile, N>& a, const std::array<Pile, N>& b, bool compareBacks) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!sameCards(a[i], b[i], compareBacks)) return false;
  }
  return true;
}

// Calls f on every card: foundations, then free cells, then columns; stops when f returns true.
template <typename Board, typename F>
bool anyCard(Board& board, F f) {
  // Both arrays hold exactly four piles, so a pointer to the first pile and a fixed count of 4
  // cover them.
  for (auto* piles : {&board.foundations[0], &board.freeCells[0]}) {
    for (std::size_t i = 0; i < 4; ++i)
      for (auto& c : piles[i])
        if (f(c)) return true;
  }
  for (auto& pile : board.columns)
    for (auto& c : pile)
      if (f(c)) return true;
  return false;
}

}  // namespace

void mainType::clear() {
  for (auto& p : freeCells) p.clear();
  for (auto& p : foundations) p.clear();
  for (auto& p : columns) p.clear();
}

bool mainType::equals(const mainType& other) const {
  return samePiles(foundations, other.foundations, false) && samePiles(freeCells, other.freeCells, false) &&
         samePiles(columns, other.columns, true);
}

// The visitor returns false even for a counted card, as true would end the walk.
int mainType::countKnownCards() const {
  int count = 0;
  anyCard(*this, [&](const card& c) {
    if (c.rank != '.' && c.suit != '.') ++count;
    return false;
  });
  return count;
}

bool mainType::containsCard(const std::string& cardText) const {
  if (cardText.size() < 2) return false;
  return anyCard(*this, [&](const card& c) { return c.rank == cardText[0] && c.suit == cardText[1]; });
}

bool mainType::foundationHolds(const std::string& cardText) const {
  if (cardText.size() < 2) return false;
  // Cards are compared by value: a 7 counts as held once a 9 of its suit lies there, even if the 7
  // itself was not read.
  const int wanted = card::rankValueOf(cardText[0]);
  for (const auto& pile : foundations)
    for (const auto& c : pile)
      if (c.suit == cardText[1] && c.rankValue() >= wanted) return true;
  return false;
}

// Only the rank decides: a card with a known rank and unknown suit stays. The remaining cards keep
// their order but may move to a lower index.
void mainType::removeUnknown() {
  auto strip = [](Pile& pile) {
    pile.erase(std::remove_if(pile.begin(), pile.end(), [](const card& c) { return c.rank == '.'; }), pile.end());
  };
  for (auto& p : foundations) strip(p);
  for (auto& p : freeCells) strip(p);
  for (auto& p : columns) strip(p);
}

}  // namespace gamescreen
