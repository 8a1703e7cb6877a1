// Late in a game most piles are empty, and the outlines of empty piles, a few pixels
// narrower than a card, then outnumber the cards. The layout must still take the
// cards' width and find all sixteen piles, also where a card's art is mostly pure
// yellow, as the Standard deck's court cards are. The pictures copy the real game's
// geometry at its default size: cards 89 pixels wide and 126 high, empty outlines
// 85 x 122.

#include <gtest/gtest.h>

#include <string>

#include "tables/kpat/TableLayout.h"

namespace {

constexpr int kCardWidth = 89;
constexpr int kCardHeight = 126;
constexpr int kOutlineWidth = 85;
constexpr int kOutlineHeight = 122;
constexpr int kTopRow = 70;
constexpr int kColumnsRow = 226;
constexpr int kTopLefts[8] = {52, 148, 244, 340, 468, 564, 660, 756};
constexpr int kColumnLefts[8] = {52, 153, 253, 354, 454, 555, 655, 756};

const platform::Colour kFelt = platform::makeColour(40, 82, 25);
const platform::Colour kCard = platform::makeColour(236, 236, 236);
const platform::Colour kOutline = platform::makeColour(120, 150, 110);

// A card, or an empty pile's outline centred where a card would lie.
void drawPile(platform::PixelView& p, int left, int top, bool card) {
  if (card) {
    p.fillRect(left, top, left + kCardWidth, top + kCardHeight, kCard);
    return;
  }
  const int x = left + (kCardWidth - kOutlineWidth) / 2;
  const int y = top + (kCardHeight - kOutlineHeight) / 2;
  p.fillRect(x, y, x + kOutlineWidth, y + kOutlineHeight, kOutline);
}

// The table with `topCards` of the top row's piles and `columnCards` of the columns
// holding a card (from the right and from the left), the others empty.
platform::PixelView table(int topCards, int columnCards) {
  platform::PixelView p(896, 717);
  p.fill(kFelt);
  for (int i = 0; i < 8; ++i) {
    drawPile(p, kTopLefts[i], kTopRow, i >= 8 - topCards);
    drawPile(p, kColumnLefts[i], kColumnsRow, i < columnCards);
  }
  return p;
}

void expectAllPiles(const platform::PixelView& picture) {
  std::string why;
  const auto layout = kpat::findTableLayout(picture, &why);
  ASSERT_TRUE(layout.has_value()) << why;
  EXPECT_EQ(layout->cardWidth, kCardWidth);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(layout->columns[i].left, kColumnLefts[i], 2) << "column " << i;
    EXPECT_NEAR(layout->columns[i].top, kColumnsRow, (kCardHeight - kOutlineHeight) / 2 + 1) << "column " << i;
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(layout->freeCells[i].left, kTopLefts[i], 2) << "free cell " << i;
    EXPECT_NEAR(layout->foundations[i].left, kTopLefts[4 + i], 2) << "foundation " << i;
  }
}

TEST(LateGameLayout, OneColumnLeftAndOneCardInAFreeCell) { expectAllPiles(table(5, 1)); }

// Pure yellow's green equals its red: the felt test must not take it for felt, or the
// card's rows break into pieces too short to be a card and its pile is missed.
TEST(LateGameLayout, ACourtCardsYellowArtInAFreeCell) {
  platform::PixelView p = table(5, 1);
  const platform::Colour yellow = platform::makeColour(255, 255, 0);
  const int left = kTopLefts[3];
  p.fillRect(left + 12, kTopRow + 14, left + kCardWidth - 12, kTopRow + kCardHeight - 14, yellow);
  expectAllPiles(p);
}

TEST(LateGameLayout, OnlyTheFoundationsHoldCards) { expectAllPiles(table(4, 0)); }

TEST(LateGameLayout, EveryPileHoldingACardStillReads) { expectAllPiles(table(8, 8)); }

}  // namespace
