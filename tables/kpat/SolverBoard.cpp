/*
 * Rearranges a table read into a board whose every pile offers a point to aim at. solverBoard cuts
 * top-row piles to their last card, sorts foundations by suit and keeps columns whole; wonBoard
 * makes up four kings and sends them through solverBoard, so both boards are laid out alike.
 */
#include "tables/kpat/SolverBoard.h"

#include <algorithm>
#include <array>

namespace kpat {

namespace {

// wonBoard derives colours from this order: the red suits must stay at the odd indices.
constexpr std::array<char, 4> kSolverSuitOrder = {'S', 'H', 'C', 'D'};

// The aiming point of an empty pile: the middle of the place a card would take.
gamescreen::card emptySlot(const PileSpan& span, int cardWidth, int cardHeight) {
  gamescreen::card c;
  c.x = span.left + cardWidth / 2;
  c.y = span.top + cardHeight / 2;
  return c;
}

gamescreen::Pile topRowPile(const gamescreen::Pile& read, const PileSpan& span, int cardWidth, int cardHeight) {
  if (read.empty()) return {emptySlot(span, cardWidth, cardHeight)};
  return {read.back()};
}

}  // namespace

gamescreen::mainType solverBoard(const gamescreen::mainType& read, const TableLayout& layout, int cardHeight) {
  const int w = layout.cardWidth;
  gamescreen::mainType board;
  for (std::size_t i = 0; i < 4; ++i) board.freeCells[i] = topRowPile(read.freeCells[i], layout.freeCells[i], w, cardHeight);

  // Each suit's foundation where the solver bridge expects it; the empty ones fill
  // the places left, in their order on the table.
  std::array<bool, 4> placed{};
  std::array<bool, 4> taken{};
  for (std::size_t s = 0; s < 4; ++s) {
    for (std::size_t k = 0; k < 4; ++k) {
      const gamescreen::Pile& pile = read.foundations[k];
      if (placed[k] || pile.empty() || pile.back().suit != kSolverSuitOrder[s]) continue;
      board.foundations[s] = {pile.back()};
      placed[k] = taken[s] = true;
      break;
    }
  }
  // With hearts, empty, spades, empty on the table, spades took place 0 and hearts 1; the empty
  // piles at 1 and 3 now fill places 2 and 3, each keeping its own table position as aiming point.
  std::size_t next = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    if (placed[k]) continue;
    while (next < 4 && taken[next]) ++next;
    if (next == 4) break;
    board.foundations[next] = {emptySlot(layout.foundations[k], w, cardHeight)};
    taken[next] = true;
  }

  for (std::size_t c = 0; c < 8; ++c) {
    board.columns[c] = read.columns[c];
    if (board.columns[c].empty()) board.columns[c].push_back(emptySlot(layout.columns[c], w, cardHeight));
  }
  return board;
}

gamescreen::mainType wonBoard(const TableLayout& layout, int cardHeight) {
  gamescreen::mainType kings;
  for (std::size_t k = 0; k < 4; ++k) {
    gamescreen::card king;
    king.rank = 'K';
    king.suit = kSolverSuitOrder[k];
    king.colour = k % 2 == 1 ? 2 : 1;  // hearts and diamonds are red
    king.x = layout.foundations[k].left + layout.cardWidth / 2;
    king.y = layout.foundations[k].top + cardHeight / 2;
    kings.foundations[k] = {king};
  }
  // The kings already stand in suit order, so this call only adds the empty slots of free cells
  // and columns.
  return solverBoard(kings, layout, cardHeight);
}

bool allHome(const gamescreen::mainType& board) {
  return std::all_of(board.foundations.begin(), board.foundations.end(),
                     [](const gamescreen::Pile& p) { return !p.empty() && p.back().rank == 'K'; });
}

// Measures with the card height, not the span's bottom, because an empty pile's outline is smaller
// than a card. Right and lower bounds are exclusive: left 100 and width 80 accept x from 100 to
// 179.
bool onFoundation(const TableLayout& layout, int cardHeight, int x, int y) {
  return std::any_of(layout.foundations.begin(), layout.foundations.end(), [&](const PileSpan& s) {
    return x >= s.left && x < s.left + layout.cardWidth && y >= s.top && y < s.top + cardHeight;
  });
}

}  // namespace kpat
