/*
 * Builds engine-test boards whose slots carry their aiming points from the start. An empty table
 * is laid out first, and the other board builders write card letters into its slots, leaving the
 * coordinates alone. A numbered deal comes out as plain card texts, which tableWith turns into a
 * board.
 */
#include "TableBoards.h"

#include <utility>

#include "gamescreen/MicrosoftDeal.h"

namespace enginetest {

namespace {

gamescreen::card emptyCardAt(engine::Point p) {
  gamescreen::card c;
  c.x = p.x;
  c.y = p.y;
  return c;
}

}  // namespace

engine::Point columnAim(int column, int slot) {
  // slot / 2 is an integer division, so steps alternate between 20 and 21 pixels: slots 0 to 3 lie
  // 15, 35, 56 and 76 below kOriginY.
  return {kOriginX + 43 + 76 * column, kOriginY + 15 + 20 * slot + slot / 2};
}
engine::Point freeCellAim(int cell) { return {kOriginX + 42 + 76 * cell, kOriginY - 90}; }
engine::Point foundationAim(int pile) { return {kOriginX + 349 + 76 * pile, kOriginY - 90}; }

gamescreen::mainType emptyTable() {
  gamescreen::mainType board;
  for (int k = 0; k < 4; ++k) {
    board.freeCells[k].push_back(emptyCardAt(freeCellAim(k)));
    board.foundations[k].push_back(emptyCardAt(foundationAim(k)));
  }
  for (int c = 0; c < 8; ++c)
    for (int s = 0; s < 18; ++s) board.columns[c].push_back(emptyCardAt(columnAim(c, s)));
  return board;
}

void put(gamescreen::card& slot, const std::string& text) {
  // at() throws if the text has fewer than two characters.
  slot.rank = text.at(0);
  slot.suit = text.at(1);
  slot.colour = (slot.suit == 'H' || slot.suit == 'D') ? 2 : (slot.suit == '.' ? 0 : 1);
}

gamescreen::mainType tableWith(const Columns& columns) {
  auto board = emptyTable();
  for (std::size_t c = 0; c < columns.size(); ++c)
    for (std::size_t s = 0; s < columns[c].size(); ++s) put(board.columns[c].at(s), columns[c][s]);
  return board;
}

gamescreen::mainType tableShowing(const gamescreen::mainType& position) {
  auto board = emptyTable();
  auto foundations = position.foundations;
  // The piles trade places in a copy, 0 with 2 and 1 with 3, so position keeps the solver's order.
  std::swap(foundations[0], foundations[2]);
  std::swap(foundations[1], foundations[3]);
  for (int k = 0; k < 4; ++k) {
    if (!foundations[k].empty()) put(board.foundations[k][0], {foundations[k].back().rank, foundations[k].back().suit});
    if (!position.freeCells[k].empty())
      put(board.freeCells[k][0], {position.freeCells[k][0].rank, position.freeCells[k][0].suit});
  }
  for (int c = 0; c < 8; ++c)
    for (std::size_t s = 0; s < position.columns[c].size(); ++s)
      put(board.columns[c].at(s), {position.columns[c][s].rank, position.columns[c][s].suit});
  return board;
}

Columns microsoftDeal(unsigned number) {
  Columns columns(8);
  const auto dealt = gamescreen::microsoftDealCards(number);
  // The quotient by 4 picks the rank, the remainder the suit: card 23 gives 5 and 3, hence "6S".
  for (int i = 0; i < 8; ++i)
    for (int card : dealt[i]) columns[i].push_back(std::string{"A23456789TJQK"[card / 4], "CDHS"[card % 4]});
  return columns;
}

}  // namespace enginetest
