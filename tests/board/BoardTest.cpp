/*
 * Checks the board model through its public behaviour: rank values, blank slots, searching for a
 * card, what a foundation covers, equality, counting and clearing. Two helpers build the input, a
 * single card from two characters and a board as a screen read leaves it. The tests change a board
 * or a copy of it and compare what the model then answers. They share no state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "gamescreen/MainType.h"

using gamescreen::card;
using gamescreen::mainType;

namespace {

// The text must hold at least two characters, rank then suit; '.' stands for an unknown one.
// Without x and y the card has no aiming point, like a fresh one.
card makeCard(const char* text, int x = -1, int y = -1) {
  card c;
  c.rank = text[0];
  c.suit = text[1];
  c.x = x;
  c.y = y;
  return c;
}

// A board shaped like a fresh screen read: one card per free cell and foundation,
// 18 slots per column.
mainType screenShapedBoard() {
  mainType b;
  for (auto& p : b.freeCells) p.push_back(card{});
  for (auto& p : b.foundations) p.push_back(card{});
  for (auto& p : b.columns) p.resize(18);
  // Three cards are fully known and one has a rank only. Every other slot stays blank, and the
  // counts of 3, 2 and 18 in the tests below rest on this.
  b.freeCells[1][0] = makeCard("AS");
  b.columns[0][0] = makeCard("KD");
  b.columns[0][1] = makeCard("QC");
  b.columns[3][0] = makeCard("7.");
  return b;
}

}  // namespace

TEST(CardTest, RankValues) {
  // Ten is 'T', so '1' and '0' are no ranks, and lower case is not accepted. Anything unknown
  // gives 0, below the ace.
  const struct {
    char rank;
    int value;
  } cases[] = {{'A', 1}, {'2', 2}, {'9', 9}, {'T', 10}, {'J', 11}, {'Q', 12}, {'K', 13},
               {'.', 0}, {'1', 0}, {'0', 0}, {'a', 0}, {'X', 0}};
  for (const auto& c : cases) {
    card k;
    k.rank = c.rank;
    EXPECT_EQ(k.rankValue(), c.value) << c.rank;
  }
}

TEST(CardTest, FreshCardIsEmptyWithNoAimingPoint) {
  card c;
  EXPECT_TRUE(c.isEmpty());
  EXPECT_EQ(c.x, -1);
  EXPECT_EQ(c.y, -1);
  EXPECT_EQ(c.colour, 0);
  c.rank = '7';
  EXPECT_FALSE(c.isEmpty());
}

TEST(MainTypeTest, RemoveUnknownEmptiesBlankSlotsButKeepsRankOnlyCards) {
  mainType b = screenShapedBoard();
  b.removeUnknown();
  EXPECT_TRUE(b.freeCells[0].empty());
  ASSERT_EQ(b.freeCells[1].size(), 1u);
  // Column 0 shrinks from 18 slots to the two that hold KD and QC.
  EXPECT_EQ(b.columns[0].size(), 2u);
  ASSERT_EQ(b.columns[3].size(), 1u);
  EXPECT_EQ(b.columns[3][0].suit, '.');
  for (const auto& p : b.foundations) EXPECT_TRUE(p.empty());
}

TEST(MainTypeTest, ContainsCardSearchesEveryKindOfPile) {
  mainType inFoundation, inFreeCell, inColumn;
  inFoundation.foundations[2].push_back(makeCard("AS"));
  inFreeCell.freeCells[3].push_back(makeCard("AS"));
  inColumn.columns[7].push_back(makeCard("AS"));
  for (const mainType* b : {&inFoundation, &inFreeCell, &inColumn}) {
    EXPECT_TRUE(b->containsCard("AS"));
    EXPECT_FALSE(b->containsCard("AC"));
    // Half a name must not match, although a card with that rank is there.
    EXPECT_FALSE(b->containsCard("A"));
    EXPECT_FALSE(b->containsCard(""));
  }
}

TEST(MainTypeTest, FoundationHolds) {
  mainType b;
  EXPECT_FALSE(b.foundationHolds("5H"));
  EXPECT_FALSE(b.foundationHolds("AS"));
  // Only the top card is put down: a 7H implies the hearts below it, so 5H counts as held and 8H
  // does not.
  b.foundations[1].push_back(makeCard("7H"));
  EXPECT_TRUE(b.foundationHolds("5H"));
  EXPECT_TRUE(b.foundationHolds("7H"));
  EXPECT_FALSE(b.foundationHolds("8H"));
  EXPECT_FALSE(b.foundationHolds("5D"));
  EXPECT_FALSE(b.foundationHolds("5"));
  b.foundations[1][0] = makeCard("4H");
  EXPECT_FALSE(b.foundationHolds("5H"));
  // A card in a free cell or column is not on the foundations.
  mainType c;
  c.freeCells[0].push_back(makeCard("KH"));
  c.columns[0].push_back(makeCard("KH"));
  EXPECT_FALSE(c.foundationHolds("2H"));
}

TEST(MainTypeTest, EqualityIgnoresPositionsColoursAndGuessesButNotBacks) {
  mainType a = screenShapedBoard();
  mainType b = a;
  EXPECT_TRUE(a.equals(b));
  b.columns[0][0].x = 99;
  b.columns[0][0].colour = 2;
  b.columns[0][0].suitGuessed = 1;
  b.freeCells[1][0].y = 5;
  EXPECT_TRUE(a.equals(b));
  EXPECT_FALSE(a.differs(b));

  mainType back = a;
  // The slot is blank apart from this flag, so a shown back alone makes two boards differ.
  back.columns[5][0].backShown = 1;
  EXPECT_FALSE(a.equals(back));
  EXPECT_TRUE(a.differs(back));

  mainType otherSuit = a;
  otherSuit.columns[0][1].suit = 'S';
  EXPECT_FALSE(a.equals(otherSuit));

  mainType shorter = a;
  // The slot dropped is blank, yet 17 slots do not equal 18. A board is therefore not equal to
  // itself after removeUnknown has emptied its blank slots.
  shorter.columns[2].pop_back();
  EXPECT_FALSE(a.equals(shorter));

  mainType otherFoundation = a;
  otherFoundation.foundations[0][0] = makeCard("AH");
  EXPECT_FALSE(a.equals(otherFoundation));
}

TEST(MainTypeTest, CountKnownCardsSkipsHalfKnownCards) {
  mainType b = screenShapedBoard();
  EXPECT_EQ(b.countKnownCards(), 3);  // AS, KD, QC; "7." has no suit
  b.foundations[0][0] = makeCard("2S");
  EXPECT_EQ(b.countKnownCards(), 4);
}

TEST(MainTypeTest, ClearKeepsPilesButDropsCardsAndCopyIsDeep) {
  mainType a = screenShapedBoard();
  mainType copy = a;
  // The copy was taken before this, so it must keep its three known cards and its 18 slots.
  a.clear();
  EXPECT_EQ(a.countKnownCards(), 0);
  for (const auto& p : a.columns) EXPECT_TRUE(p.empty());
  EXPECT_EQ(copy.countKnownCards(), 3);
  EXPECT_EQ(copy.columns[0].size(), 18u);
}
