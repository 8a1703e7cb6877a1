// The consistency check that stands between a read table and the solver.

#include <gtest/gtest.h>

#include <functional>

#include "tables/kpat/FullDeckCheck.h"
#include "tests/kpat/MicrosoftDeal.h"

namespace {

using gamescreen::card;
using gamescreen::mainType;

// Builds one card by its rank and suit characters alone, for the cases below that plant a card on
// the board.
card make(char rank, char suit) {
  card c;
  c.rank = rank;
  c.suit = suit;
  return c;
}

// Deal 3 after the autodrop: the two of hearts on a foundation stands for the ace too.
mainType dealThree() {
  mainType board = kpattest::dealtBoard(3);
  kpattest::autodrop(board);
  return board;
}

// One way to alter a sound board. The change works on a board dealt afresh for each case, so cases
// can't affect one another.
struct Case {
  const char* name;
  std::function<void(mainType&)> change;
  const char* problem;  // empty: the board is consistent
};

class FullDeckCheck : public testing::TestWithParam<Case> {};

TEST_P(FullDeckCheck, FindsWhatIsWrong) {
  mainType board = dealThree();
  // Two of the cases below edit foundation 0 as the hearts pile, so the test stops here if the
  // autodrop left anything but one card there.
  ASSERT_EQ(board.foundations[0].size(), 1u) << "deal 3 puts its two of hearts home at the deal";
  GetParam().change(board);
  EXPECT_EQ(kpat::findInconsistency(board), GetParam().problem);
}

// The expected text is compared whole. CardReadTwice overwrites another card with 8C, so a card is
// also missing, yet the double is what must be named. A foundation showing 3H counts as ace, two
// and three, so the 3H still in its column makes two.
INSTANTIATE_TEST_SUITE_P(
    Boards, FullDeckCheck,
    testing::Values(
        Case{"AsDealt", [](mainType&) {}, ""},
        Case{"CardMovedToFreeCell",
             [](mainType& b) {
               // The card is copied before the pop, which would destroy it. The board still holds
               // 52 cards, so nothing is wrong.
               b.freeCells[2].push_back(b.columns[0].back());
               b.columns[0].pop_back();
             },
             ""},
        Case{"CardReadTwice", [](mainType& b) { b.columns[1].back() = b.columns[0].back(); },
             "the card 8C was read 2 times"},
        Case{"CardLost", [](mainType& b) { b.columns[7].pop_back(); }, "1 of the 52 cards were not found"},
        Case{"FoundationImpliesCardStillInColumn", [](mainType& b) { b.foundations[0] = {make('3', 'H')}; },
             "the card 3H was read 2 times"},
        Case{"FoundationShowsTwoCards",
             [](mainType& b) { b.foundations[0].insert(b.foundations[0].begin(), make('A', 'H')); },
             "a foundation shows more than its top card"},
        Case{"FreeCellHoldsTwo",
             [](mainType& b) {
               // Both cards come off the column too, so the count stays right and just the crowded
               // cell is at fault.
               b.freeCells[0] = {b.columns[0][0], b.columns[0][1]};
               b.columns[0].erase(b.columns[0].begin(), b.columns[0].begin() + 2);
             },
             "a free cell holds more than one card"},
        Case{"UnreadCard", [](mainType& b) { b.columns[3][2].rank = '.'; }, "a card could not be read"},
        Case{"EmptyBoard", [](mainType& b) { b.clear(); }, "52 of the 52 cards were not found"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
