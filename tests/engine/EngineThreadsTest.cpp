// The hand-over between the user-interface thread and the solving thread, many solves
// in a row. Built with ThreadSanitizer: any data race fails the run.
#include <vector>

#include "EngineFixture.h"

using namespace enginetest;
using engine::Engine;

namespace {

class NullClicker : public engine::MoveClicker {
 public:
  bool pointInWindow(int, int) override { return true; }
  bool clickInRect(int, int, int, int, bool, const engine::ClickTiming&) override { return true; }
  bool dragInWindow(int, int, int, int) override { return true; }
  void waitPumping(int) override {}
};

}  // namespace

class EngineThreads : public EngineTest {
 protected:
  // One loop cycle as the dialog runs it: ask, and while the solve runs keep asking
  // (the watch timer) and polling; then read the move record and play it.
  engine::Point cycle(Engine& e) {
    e.GetNextActions(tableReport());
    while (engine::solverBusy.load(std::memory_order_acquire)) {
      e.GetNextActions(tableReport());
      std::this_thread::yield();
    }
    const engine::Point from = engine::fromPoint.load();
    const engine::Point to = engine::toPoint.load();
    if (from.valid()) {
      NullClicker clicker;
      e.PlayMoveRecord(clicker, kOriginX, kOriginY);
    }
    EXPECT_TRUE(from.valid() || from == engine::kUnsolvedPoint || (from == engine::kNoPoint && !to.valid()));
    return from;
  }
};

TEST_F(EngineThreads, FollowingASolutionHandsOverCleanly) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  EXPECT_TRUE(cycle(e).valid());
  const auto positions = engine::solutionPositions;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    screen = tableShowing(positions[i]);
    EXPECT_TRUE(cycle(e).valid()) << i;
  }
  EXPECT_EQ(counting.calls, 1);
}

TEST_F(EngineThreads, ManyFreshSolvesInARow) {
  Engine e(screen, memory, deductionMode, &counting);
  for (unsigned deal = 1; deal <= 40; ++deal) {
    screen = tableWith(microsoftDeal(deal));
    cycle(e);
    engine::forceSolve = true;
    cycle(e);
  }
  EXPECT_EQ(counting.calls, 80);
}

TEST_F(EngineThreads, ScreenElementsAndFailuresWhileSolving) {
  Engine e(screen, memory, deductionMode, &counting);
  auto elementReport = tableReport();
  elementReport[3] = 'X';
  for (unsigned deal = 1; deal <= 40; ++deal) {
    screen = tableWith(microsoftDeal(deal));
    if (deal % 3 == 0) put(screen.columns[deal % 8][1], "..");  // unsolvable: a card missing
    e.GetNextActions(tableReport());
    e.GetNextActions(elementReport);  // resets the move record and failedSolves mid-solve
    while (engine::solverBusy.load(std::memory_order_acquire)) e.GetNextActions(elementReport);
    e.GetNextActions(tableReport());
  }
  EXPECT_GE(counting.calls, 40);
}

TEST_F(EngineThreads, ThoroughSearchesCancelledOrEndedByTheirBudget) {
  Engine e(screen, memory, deductionMode, &counting);
  e.SetThoroughOption([] { return true; });
  e.SetThoroughBudget(std::chrono::milliseconds(50));
  screen = tableWith(microsoftDeal(11982));  // cannot be won: every search runs long
  for (int round = 0; round < 6; ++round) {
    const int before = counting.thoroughCalls;
    engine::forceSolve = true;
    e.GetNextActions(tableReport());
    if (round % 2 == 0) {
      while (counting.thoroughCalls == before) std::this_thread::yield();
      e.CancelSolve();
    }
    cycle(e);
  }
  EXPECT_GE(counting.thoroughCalls, 6);
}
