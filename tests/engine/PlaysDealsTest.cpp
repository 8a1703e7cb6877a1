// The engine plays whole deals on the stand-in table's game model: the screen board
// is what a perfect reader sees, the move record is clicked with the table's own hit
// test and mouse rules. A move aimed at the wrong card or place shows up as a deal
// that is not won or as a board that leaves the stored solution.
#include "EngineFixture.h"
#include "sim/game/Deal.h"
#include "sim/game/MouseRules.h"
#include "sim/game/Table.h"
#include "sim/render/Layout.h"

using namespace enginetest;
using engine::Engine;

namespace {

static_assert(sim::kOriginX == kOriginX && sim::kOriginY == kOriginY);

gamescreen::mainType readTable(const sim::Table& table) {
  auto board = emptyTable();
  for (int c = 0; c < 8; ++c) {
    const auto& column = table.column(c);
    for (std::size_t s = 0; s < column.size(); ++s) put(board.columns[c].at(s), sim::cardText(column[s]));
  }
  for (int k = 0; k < 4; ++k) {
    if (table.freeCell(k)) put(board.freeCells[k][0], sim::cardText(*table.freeCell(k)));
    if (table.foundationRank(k) > 0)
      put(board.foundations[k][0], {sim::rankLetter(table.foundationRank(k)), sim::kFoundationSuits[k]});
  }
  return board;
}

// Clicks land at the corners of the aiming square in turn, as the mouse driver's
// random points may.
class TableClicker : public engine::MoveClicker {
 public:
  explicit TableClicker(sim::Table& table) : table_(table), rules_(table) {}

  bool pointInWindow(int x, int y) override { return x >= 0 && x <= sim::kPageWidth && y >= 0 && y <= sim::kPageHeight; }
  bool clickInRect(int left, int top, int right, int bottom, bool doubleClick, const engine::ClickTiming&) override {
    const bool low = (presses_++ % 2) == 0;
    const sim::Point p{low ? left : right - 1, low ? top : bottom - 1};
    std::array<int, sim::kColumns> lengths{};
    for (int c = 0; c < sim::kColumns; ++c) lengths[c] = static_cast<int>(table_.column(c).size());
    const sim::TableHit hit = sim::hitTable(p, lengths);
    rules_.click(hit);
    if (doubleClick) rules_.doubleClick(hit);
    return true;
  }
  bool dragInWindow(int, int, int, int) override { return false; }  // the stand-in takes clicks
  void waitPumping(int) override {}

 private:
  sim::Table& table_;
  sim::MouseRules rules_;
  int presses_ = 0;
};

}  // namespace

TEST_F(EngineTest, PlaysClassicDealsToTheEndFollowingOneSolutionEach) {
  Engine e(screen, memory, deductionMode, &counting);
  int won = 0;
  int unsolved = 0;
  for (unsigned deal = 1; deal <= 30; ++deal) {
    engine::resetEngineState();
    sim::Table table(sim::microsoftDeal(deal));
    TableClicker clicker(table);
    const int callsBefore = counting.calls;
    bool gaveUp = false;
    for (int cycle = 0; cycle < 400 && !table.isWon() && !gaveUp; ++cycle) {
      screen = readTable(table);
      const auto actions = ask(e);
      const engine::Point from = engine::fromPoint.load();
      if (actions == engine::ActionList{engine::kActionPlayMove} || (actions.empty() && from.valid()))
        e.PlayMoveRecord(clicker, kOriginX, kOriginY);
      gaveUp = from == engine::kUnsolvedPoint;
    }
    if (gaveUp) {
      ++unsolved;
      continue;
    }
    EXPECT_TRUE(table.isWon()) << "deal " << deal;
    EXPECT_EQ(counting.calls - callsBefore, 1) << "deal " << deal << " left its solution";
    EXPECT_LT(engine::repeatClicks, 15) << "deal " << deal;
    won += table.isWon();
  }
  EXPECT_GE(won, 25);
  EXPECT_EQ(won + unsolved, 30);
}
