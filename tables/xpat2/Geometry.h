#pragma once
// The fixed geometry of xpat2's FreeCell table: its cards keep one size at every
// window size, and the piles keep their places from the table's top-left corner.

namespace xpat2 {

constexpr int kCardWidth = 79;
constexpr int kCardHeight = 123;
// From one pile's left edge to the next one's.
constexpr int kPileStep = 83;
// From the top of the top row (free cells, then foundations) to the columns' top.
constexpr int kColumnsBelowTopRow = 127;
// From one card's top to the next one's in a column.
constexpr int kColumnStep = 24;
// The most cards a column can hold: seven dealt, the last of them a king, and a run
// from the queen down to the ace on it.
constexpr int kLongestColumn = 19;

}  // namespace xpat2
