// Thorough solving: the library's stronger search for boards the quick settings leave
// unsolved, its time budget and cancellation, and how the engine falls back on it.
#include <atomic>
#include <chrono>

#include "EngineFixture.h"

using namespace enginetest;
using engine::Engine;
using engine::Point;

namespace {

// Classic deals that the quick settings leave unsolved from the first position and
// that can be won.
constexpr unsigned kQuickUnsolvedDeals[] = {9, 60, 88};
// A classic deal that cannot be won; the thorough search needs far more than a few
// thousand steps to prove it.
constexpr unsigned kHopelessDeal = 11982;

std::string dealText(unsigned deal) { return Engine::BuildBoardText(tableWith(microsoftDeal(deal))); }

const engine::StopCheck kNeverStop = [] { return false; };

// All four foundations end on a king.
bool wonPosition(const gamescreen::mainType& position) {
  for (const auto& pile : position.foundations)
    if (pile.empty() || pile.front().rank != 'K') return false;
  return true;
}

// A clock that moves on by `step` each time it is read.
struct SteppingClock {
  explicit SteppingClock(std::chrono::milliseconds step) : step(step) {}
  std::chrono::steady_clock::time_point operator()() {
    ++reads;
    const auto t = now;
    now += step;
    return t;
  }
  std::chrono::milliseconds step;
  std::chrono::steady_clock::time_point now{};
  int reads = 0;
};

// Waits up to `limit` for `condition`; false if it does not come true.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

using ThoroughEngineTest = EngineTest;

}  // namespace

TEST(ThoroughLibrarySolve, WinsDealsTheQuickSettingsLeaveOpen) {
  engine::FreecellSolverLibrary library;
  for (unsigned deal : kQuickUnsolvedDeals) {
    engine::Solution quick;
    EXPECT_NE(library.Solve(dealText(deal), quick), engine::kSolveSolved) << "deal " << deal;

    engine::Solution thorough;
    ASSERT_EQ(library.SolveThoroughly(dealText(deal), thorough, kNeverStop), engine::kSolveSolved) << deal;
    ASSERT_FALSE(thorough.moves.empty()) << deal;
    EXPECT_EQ(thorough.texts.size(), thorough.moves.size()) << deal;
    ASSERT_EQ(thorough.positions.size(), thorough.moves.size()) << deal;
    EXPECT_TRUE(wonPosition(thorough.positions.back())) << deal;
    EXPECT_FALSE(wonPosition(thorough.positions[thorough.positions.size() / 2])) << deal;
  }
}

TEST(ThoroughLibrarySolve, StopsAtTheStepWhenToldTo) {
  engine::FreecellSolverLibrary library;
  for (int stopAt : {1, 2, 7}) {
    int asked = 0;
    engine::Solution out;
    const int outcome = library.SolveThoroughly(dealText(kHopelessDeal), out, [&] { return ++asked >= stopAt; });
    EXPECT_NE(outcome, engine::kSolveSolved) << stopAt;
    EXPECT_NE(outcome, engine::kSolveInvalidDeal) << stopAt;
    EXPECT_EQ(asked, stopAt) << "the search went on after being told to stop";
    EXPECT_TRUE(out.moves.empty());
  }
}

TEST(ThoroughLibrarySolve, BadBoardTextsAreInvalidDeals) {
  engine::FreecellSolverLibrary library;
  std::string missingCard = dealText(9);
  missingCard.erase(missingCard.find("KS "), 3);
  std::string cardTwice = dealText(9);
  cardTwice.replace(cardTwice.find("KS "), 3, "KH ");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"a card missing", missingCard},
      {"a card twice", cardTwice},
      {"empty", ""},
      {"garbage", "Foundations:Q-Q \nFreecells:ZZ ZZ\n\x01\x02\x03\n::::\n"},
  };
  for (const auto& c : cases) {
    engine::Solution out;
    EXPECT_NE(library.SolveThoroughly(c.text, out, kNeverStop), engine::kSolveSolved) << c.name;
    EXPECT_TRUE(out.moves.empty()) << c.name;
  }
}

TEST_F(ThoroughEngineTest, AnUnsolvedBoardGoesToTheThoroughSearchOnlyWithTheOptionOn) {
  ScriptedSolver scripted;
  scripted.outcome = 5;  // the quick search ran out of iterations
  scripted.thoroughOutcome = engine::kSolveSolved;
  // The quick solution of deal 2 stands in for the thorough one.
  engine::Solution dealTwo;
  ASSERT_EQ(library.Solve(dealText(2), dealTwo), engine::kSolveSolved);
  scripted.thoroughSolution = dealTwo;

  bool option = false;
  Engine e(screen, memory, deductionMode, &scripted);
  e.SetThoroughOption([&] { return option; });
  screen = tableWith(microsoftDeal(2));

  const struct {
    bool option;
    bool solved;
    int thoroughSolves;
  } steps[] = {{false, false, 0}, {true, true, 1}, {false, false, 1}};
  for (const auto& step : steps) {
    option = step.option;
    engine::forceSolve = true;
    ask(e);
    EXPECT_EQ(engine::fromPoint.load().valid(), step.solved) << "option " << step.option;
    EXPECT_EQ(e.thoroughSolves(), step.thoroughSolves) << "option " << step.option;
    if (step.solved) {
      EXPECT_EQ(engine::solutionMoves, dealTwo.moves);
    }
  }
}

TEST_F(ThoroughEngineTest, AnInvalidDealIsNotSearchedAgain) {
  ScriptedSolver scripted;
  scripted.outcome = engine::kSolveInvalidDeal;
  scripted.thoroughOutcome = engine::kSolveSolved;
  Engine e(screen, memory, deductionMode, &scripted);
  e.SetThoroughOption([] { return true; });
  screen = tableWith(microsoftDeal(2));
  ask(e);
  EXPECT_EQ(engine::fromPoint.load(), engine::kUnsolvedPoint);
  EXPECT_EQ(e.thoroughSolves(), 0);
}

TEST_F(ThoroughEngineTest, TheBudgetEndsAHopelessSearchAndTheFailurePathRuns) {
  Engine e(screen, memory, deductionMode, &counting);
  e.SetThoroughOption([] { return true; });
  SteppingClock clock(std::chrono::milliseconds(100));
  e.SetThoroughBudget(std::chrono::milliseconds(3000), [&] { return clock(); });
  screen = tableWith(microsoftDeal(kHopelessDeal));
  memory.push_back({0, 0, {}});

  EXPECT_EQ(ask(e), engine::ActionList{});
  EXPECT_EQ(counting.thoroughCalls, 1);
  EXPECT_EQ(engine::fromPoint.load(), engine::kUnsolvedPoint);
  // One read sets the deadline, then one after each step until it has passed.
  EXPECT_EQ(clock.reads, 1 + 30);

  settle();
  EXPECT_EQ(ask(e), engine::ActionList{});
  EXPECT_EQ(engine::failedSolves, 1);
  EXPECT_TRUE(memory.empty());
  EXPECT_EQ(deductionMode, 1);
}

TEST_F(ThoroughEngineTest, CancellingStopsALongSearchAtOnceAndTheBoardIsSolvedAgain) {
  Engine e(screen, memory, deductionMode, &counting);
  e.SetThoroughOption([] { return true; });
  e.SetThoroughBudget(std::chrono::hours(1));
  screen = tableWith(microsoftDeal(kHopelessDeal));

  for (int round = 1; round <= 2; ++round) {
    EXPECT_EQ(e.GetNextActions(tableReport()), engine::ActionList{});
    ASSERT_TRUE(waitFor([&] { return counting.thoroughCalls == round; }, std::chrono::seconds(60)));
    e.CancelSolve();
    // Searching the deal to its end takes seconds of work; a stopped search ends
    // after its current step.
    ASSERT_TRUE(waitFor([] { return !engine::solverBusy.load(); }, std::chrono::seconds(60)));
    EXPECT_EQ(engine::fromPoint.load(), engine::kNoPoint);
    EXPECT_EQ(engine::failedSolves, 0);
    EXPECT_EQ(counting.calls, round);
  }
  // Nothing changed on the table, yet the cancelled board is solved again.
  e.GetNextActions(tableReport());
  EXPECT_TRUE(waitFor([&] { return counting.calls == 3; }, std::chrono::seconds(60)));
}
