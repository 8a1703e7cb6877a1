// A KPatience read turned into the solver bridge's board: foundations by suit,
// empty piles as slots with a point to aim at.

#include <gtest/gtest.h>

#include "tables/kpat/SolverBoard.h"

namespace {

using gamescreen::card;
using gamescreen::mainType;

constexpr int kWidth = 80;
constexpr int kHeight = 112;

card at(char rank, char suit, int x, int y) {
  card c;
  c.rank = rank;
  c.suit = suit;
  c.x = x;
  c.y = y;
  return c;
}

// Piles 100 pixels apart: the top row at y 50, the columns at y 300.
kpat::TableLayout layout() {
  kpat::TableLayout l;
  l.cardWidth = kWidth;
  for (int i = 0; i < 4; ++i) {
    l.freeCells[i] = {10 + 100 * i, 50, 50 + kHeight};
    l.foundations[i] = {410 + 100 * i, 50, 50 + kHeight};
  }
  for (int i = 0; i < 8; ++i) l.columns[i] = {10 + 100 * i, 300, 300 + kHeight};
  return l;
}

TEST(KPatSolverBoard, PutsFoundationsInSuitOrderAndFillsEmptyPilesWithSlots) {
  mainType read;
  read.freeCells[1] = {at('9', 'C', 150, 100)};
  // On the table: hearts, empty, spades, empty.
  read.foundations[0] = {at('3', 'H', 450, 100)};
  read.foundations[2] = {at('A', 'S', 650, 100)};
  for (int c = 0; c < 8; ++c)
    if (c != 5) read.columns[c] = {at('K', 'D', 50 + 100 * c, 320), at('Q', 'C', 50 + 100 * c, 360)};

  const mainType board = kpat::solverBoard(read, layout(), kHeight);

  EXPECT_EQ(board.foundations[0].front().suit, 'S');
  EXPECT_EQ(board.foundations[0].front().x, 650);
  EXPECT_EQ(board.foundations[1].front().suit, 'H');
  EXPECT_EQ(board.foundations[1].front().rank, '3');
  // The empty foundations, second and fourth on the table, take the places left in order.
  ASSERT_EQ(board.foundations[2].size(), 1u);
  EXPECT_TRUE(board.foundations[2].front().isEmpty());
  EXPECT_EQ(board.foundations[2].front().x, 510 + kWidth / 2);
  EXPECT_EQ(board.foundations[3].front().x, 710 + kWidth / 2);
  EXPECT_EQ(board.foundations[3].front().y, 50 + kHeight / 2);

  for (int i = 0; i < 4; ++i) ASSERT_EQ(board.freeCells[i].size(), 1u) << "free cell " << i;
  EXPECT_EQ(board.freeCells[1].front().rank, '9');
  EXPECT_TRUE(board.freeCells[0].front().isEmpty());
  EXPECT_EQ(board.freeCells[0].front().x, 10 + kWidth / 2);

  ASSERT_EQ(board.columns[5].size(), 1u);
  EXPECT_TRUE(board.columns[5].front().isEmpty());
  EXPECT_EQ(board.columns[5].front().x, 510 + kWidth / 2);
  EXPECT_EQ(board.columns[5].front().y, 300 + kHeight / 2);
  EXPECT_EQ(board.columns[0].size(), 2u);
  EXPECT_EQ(board.countKnownCards(), 1 + 2 + 7 * 2);  // free cell, foundations, columns
}

TEST(KPatSolverBoard, WonOnlyWithFourKingsHome) {
  mainType board = kpat::solverBoard({}, layout(), kHeight);
  EXPECT_FALSE(kpat::allHome(board));
  const char suits[] = {'S', 'H', 'C', 'D'};
  for (int k = 0; k < 4; ++k) board.foundations[k] = {at('K', suits[k], 0, 0)};
  EXPECT_TRUE(kpat::allHome(board));
  board.foundations[3] = {at('Q', 'D', 0, 0)};
  EXPECT_FALSE(kpat::allHome(board));
}

TEST(KPatSolverBoard, TellsFoundationPointsFromOthers) {
  struct Case {
    int x, y;
    bool onFoundation;
  };
  const Case cases[] = {
      {410, 50, true},            // a foundation's top-left corner
      {410 + kWidth - 1, 161, true},
      {410 + kWidth, 100, false},  // the gap after the first foundation
      {450, 49, false},            // above the top row
      {450, 50 + kHeight, false},  // below it
      {350, 100, false},           // the last free cell
      {450, 320, false},           // a column
  };
  for (const Case& c : cases)
    EXPECT_EQ(kpat::onFoundation(layout(), kHeight, c.x, c.y), c.onFoundation) << c.x << "," << c.y;
}

}  // namespace
