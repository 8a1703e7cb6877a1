// Where the table's clicks land: the points the assistant aims at (the centre of a
// card's rank box, give or take 3 pixels, shifted up 20 pixels a card for a
// sequence) must hit the card or place it means.

#include <gtest/gtest.h>

#include "sim/render/Layout.h"

using sim::Point;
using sim::TableHit;

namespace {

using Kind = TableHit::Kind;

std::array<int, sim::kColumns> lengths(int n) {
  std::array<int, sim::kColumns> l{};
  l.fill(n);
  return l;
}

// Every point of the square the mouse driver picks from: centre -3 .. +2.
template <typename F>
void forAimSquare(Point centre, F f) {
  for (int dy = -3; dy <= 2; ++dy)
    for (int dx = -3; dx <= 2; ++dx) f(Point{centre.x + dx, centre.y + dy});
}

TEST(TableLayout, AimingAtACardHitsThatCard) {
  for (int length = 1; length <= sim::kSlots; ++length)
    for (int c = 0; c < sim::kColumns; ++c)
      for (int i = 0; i < length; ++i)
        forAimSquare(sim::columnRankBox(c, i).centre(), [&](Point p) {
          ASSERT_EQ(sim::hitTable(p, lengths(length)), (TableHit{Kind::Column, c, i}))
              << "length " << length << " column " << c << " slot " << i;
        });
  for (int k = 0; k < sim::kCells; ++k) {
    forAimSquare(sim::freeCellRankBox(k).centre(),
                 [&](Point p) { EXPECT_EQ(sim::hitTable(p, lengths(0)), (TableHit{Kind::FreeCell, k, -1})); });
    forAimSquare(sim::foundationRankBox(k).centre(),
                 [&](Point p) { EXPECT_EQ(sim::hitTable(p, lengths(0)), (TableHit{Kind::Foundation, k, -1})); });
  }
}

TEST(TableLayout, SequenceAimShiftedTwentyPixelsACardHitsTheDeepestCardUpToTen) {
  // The assistant aims n - 1 times 20 pixels above the top card; slots are 20.5
  // apart, so the aim drifts half a pixel a card. Up to ten cards it still lands
  // on the deepest card of the sequence.
  for (int n = 2; n <= 10; ++n)
    for (int top = n - 1; top < sim::kSlots; ++top) {
      Point aim = sim::columnRankBox(3, top).centre();
      aim.y -= (n - 1) * 20;
      forAimSquare(aim, [&](Point p) {
        ASSERT_EQ(sim::hitTable(p, lengths(top + 1)), (TableHit{Kind::Column, 3, top - n + 1}))
            << n << " cards from slot " << top;
      });
    }
}

TEST(TableLayout, EmptyColumnsAndTheFeltBelowACardAreTheColumn) {
  auto l = lengths(5);
  l[2] = 0;
  EXPECT_EQ(sim::hitTable(sim::columnRankBox(2, 0).centre(), l), (TableHit{Kind::Column, 2, -1}));
  const sim::Rect last = sim::columnCardRect(4, 4);
  EXPECT_EQ(sim::hitTable({last.centre().x, last.bottom + 30}, l), (TableHit{Kind::Column, 4, -1}));
  EXPECT_EQ(sim::hitTable({last.centre().x, last.bottom}, l), (TableHit{Kind::Column, 4, 4}));
  // The gap between two columns, the rail above them and the left panel are nothing.
  EXPECT_EQ(sim::hitTable({last.right + 2, last.top + 10}, l), TableHit{});
  EXPECT_EQ(sim::hitTable({last.centre().x, sim::kOriginY - 3}, l), TableHit{});
  EXPECT_EQ(sim::hitTable({60, 300}, l), TableHit{});
}

TEST(TableLayout, FoundationRowHoldsTheFoundationsOnly) {
  const sim::Rect row = sim::makeRect(sim::kOriginX + 330, sim::kOriginY - 104, sim::kOriginX + 636, sim::kOriginY - 9);
  for (int k = 0; k < sim::kCells; ++k) {
    EXPECT_TRUE(row.contains(sim::foundationRankBox(k).centre()));
    EXPECT_FALSE(row.contains(sim::freeCellRankBox(k).centre()));
  }
  // The board picture takes in the free cells, the foundations and the columns' width.
  const sim::Rect pic = sim::boardPictureRect();
  for (int k = 0; k < sim::kCells; ++k) {
    EXPECT_TRUE(pic.contains({sim::freeCellRect(k).left, sim::freeCellRect(k).top}));
    EXPECT_TRUE(pic.contains({sim::foundationRect(k).right, sim::foundationRect(k).bottom}));
  }
  EXPECT_TRUE(pic.contains({sim::columnCardRect(7, 0).right, sim::columnCardRect(7, 0).top}));
  EXPECT_LE(pic.right, sim::kPageWidth - 1);
}

}  // namespace
