// The table's mouse rules: select, move, drop, double click home, turn a card.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "sim/game/MouseRules.h"

namespace {

using sim::ClickOutcome;
using sim::TableHit;
using simtest::columnText;
using simtest::table;

TableHit onColumn(int c, int slot) { return {TableHit::Kind::Column, c, slot}; }
TableHit onCell(int k) { return {TableHit::Kind::FreeCell, k, -1}; }
TableHit onFoundation(int k) { return {TableHit::Kind::Foundation, k, -1}; }
const TableHit kNowhere{};

TEST(MouseRules, ClickSelectsTheCardWithTheSequenceBelowIt) {
  sim::Table t = table({"KC 9S 8H 7S", "TD"});
  sim::MouseRules rules(t);
  EXPECT_EQ(rules.click(onColumn(0, 1)), ClickOutcome::Selected);
  ASSERT_TRUE(rules.selection());
  EXPECT_EQ(rules.selection()->count, 3);
  EXPECT_EQ(rules.click(onColumn(1, 0)), ClickOutcome::Moved);
  EXPECT_EQ(columnText(t, 1), "TD 9S 8H 7S");
  EXPECT_EQ(columnText(t, 0), "KC");
  EXPECT_FALSE(rules.selection());
}

TEST(MouseRules, ACardAboveABrokenSequenceIsNotSelected) {
  sim::Table t = table({"KC 9S 7H"});
  sim::MouseRules rules(t);
  EXPECT_EQ(rules.click(onColumn(0, 1)), ClickOutcome::Nothing);
  EXPECT_FALSE(rules.selection());
  EXPECT_EQ(rules.click(onColumn(0, 2)), ClickOutcome::Selected);
}

TEST(MouseRules, IllegalTargetsAndStrayClicksDropTheSelection) {
  const std::vector<std::pair<const char*, TableHit>> targets = {
      {"nowhere", kNowhere},
      {"same column", onColumn(0, 0)},
      {"wrong colour", onColumn(2, 0)},
      {"foundation for a non-ace", onFoundation(1)},
      {"occupied free cell", onCell(0)},
  };
  for (const auto& [name, target] : targets) {
    sim::Table t = table({"9S 8H", "", "9H"}, "2C .. .. ..");
    sim::MouseRules rules(t);
    ASSERT_EQ(rules.click(onColumn(0, 1)), ClickOutcome::Selected) << name;
    EXPECT_EQ(rules.click(target), ClickOutcome::Dropped) << name;
    EXPECT_FALSE(rules.selection()) << name;
    EXPECT_EQ(columnText(t, 0), "9S 8H") << name;
    EXPECT_EQ(columnText(t, 2), "9H") << name;
  }
}

TEST(MouseRules, TooLongASequenceForTheFreeSpaceIsRefused) {
  // No free cell and no empty column: only one card may move at a time.
  sim::Table t = table({"KC 9S 8H", "TD", "KS", "KH", "KD", "QS", "QH", "QC"}, "2C 3C 4C 5C");
  sim::MouseRules rules(t);
  ASSERT_EQ(rules.click(onColumn(0, 1)), ClickOutcome::Selected);
  EXPECT_EQ(rules.click(onColumn(1, 0)), ClickOutcome::Dropped);
  EXPECT_EQ(columnText(t, 1), "TD");
}

TEST(MouseRules, FreeCellsTakeAndGiveSingleCards) {
  sim::Table t = table({"9S 8H", "9C"});
  sim::MouseRules rules(t);
  rules.click(onColumn(0, 1));
  EXPECT_EQ(rules.click(onCell(3)), ClickOutcome::Moved);
  ASSERT_TRUE(t.freeCell(3));
  EXPECT_EQ(sim::cardText(*t.freeCell(3)), "8H");
  EXPECT_EQ(rules.click(onCell(3)), ClickOutcome::Selected);
  EXPECT_EQ(rules.click(onColumn(1, -1)), ClickOutcome::Moved);  // below the last card
  EXPECT_EQ(columnText(t, 1), "9C 8H");
  // Two cards never go into a free cell.
  rules.click(onColumn(1, 0));
  EXPECT_EQ(rules.click(onCell(0)), ClickOutcome::Dropped);
}

TEST(MouseRules, DoubleClickSendsALastCardOrAFreeCellCardHome) {
  sim::Table t = table({"9S AH", "2H"}, ".. AS .. ..");
  sim::MouseRules rules(t);
  // The first press of a double click selects; the second sends the card home.
  rules.click(onColumn(0, 1));
  EXPECT_EQ(rules.doubleClick(onColumn(0, 1)), ClickOutcome::Moved);
  EXPECT_EQ(t.foundationRank(1), 1);
  EXPECT_FALSE(rules.selection());
  // Then the click on the foundation that follows a played move finds no selection.
  EXPECT_EQ(rules.click(onFoundation(1)), ClickOutcome::Nothing);
  rules.click(onCell(1));
  EXPECT_EQ(rules.doubleClick(onCell(1)), ClickOutcome::Moved);
  EXPECT_EQ(t.foundationRank(0), 1);
  EXPECT_EQ(rules.doubleClick(onColumn(1, 0)), ClickOutcome::Moved);
  EXPECT_EQ(t.foundationRank(1), 2);
}

TEST(MouseRules, DoubleClickThatCannotGoHomeActsAsAClick) {
  sim::Table t = table({"9S 8H"});
  sim::MouseRules rules(t);
  EXPECT_EQ(rules.click(onColumn(0, 1)), ClickOutcome::Selected);
  // Second press on the selected card: a click on its own column, which drops it.
  EXPECT_EQ(rules.doubleClick(onColumn(0, 1)), ClickOutcome::Dropped);
  EXPECT_EQ(columnText(t, 0), "9S 8H");
  // A double click on a card that is not the last one never sends it home.
  sim::Table u = table({"AS 2D"});
  sim::MouseRules r2(u);
  EXPECT_EQ(r2.doubleClick(onColumn(0, 0)), ClickOutcome::Nothing);
  EXPECT_EQ(u.foundationRank(0), 0);
}

TEST(MouseRules, ClickOnAFaceDownLastCardTurnsItAndDropsTheSelection) {
  sim::Table t = table({"KC ?9S", "8H", "?QD 5C"});
  sim::MouseRules rules(t);
  rules.click(onColumn(1, 0));
  ASSERT_TRUE(rules.selection());
  EXPECT_EQ(rules.click(onColumn(0, 1)), ClickOutcome::Turned);
  EXPECT_FALSE(rules.selection());
  EXPECT_EQ(columnText(t, 0), "KC 9S");
  EXPECT_EQ(columnText(t, 1), "8H");
  // A face-down card that is not the last card stays down and selects nothing.
  EXPECT_EQ(rules.click(onColumn(2, 0)), ClickOutcome::Nothing);
  EXPECT_EQ(columnText(t, 2), "## 5C");
}

}  // namespace
