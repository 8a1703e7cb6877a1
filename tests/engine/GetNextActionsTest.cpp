// The decision step and the solving thread: solving, looking moves up in the stored
// solution, failing, stuck deals, card backs and screen elements.
#include <cstdlib>
#include <sstream>

#include "EngineFixture.h"

using namespace enginetest;
using engine::ActionList;
using engine::Engine;
using engine::Point;

namespace {

// Cards in the column lines of a board text (its third line on).
int columnCards(const std::string& boardText) {
  std::istringstream in(boardText);
  std::string line, word;
  int n = 0;
  for (int i = 0; std::getline(in, line); ++i) {
    std::istringstream words(line);
    while (i >= 2 && words >> word) ++n;
  }
  return n;
}

}  // namespace

TEST_F(EngineTest, SolvedDealAnswersItsFirstMoveThenFollowsTheSolutionWithoutSolvingAgain) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));

  EXPECT_EQ(e.GetNextActions(tableReport()), ActionList{});
  waitIdle();
  EXPECT_EQ(counting.calls, 1);
  ASSERT_GE(engine::solutionMoves.size(), 3u);
  // 5a: the six of clubs at the bottom of the fifth column goes to the first free cell.
  EXPECT_EQ(engine::fromPoint.load(), columnAim(4, 5));
  EXPECT_EQ(engine::toPoint.load(), freeCellAim(0));
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  EXPECT_EQ(counting.calls, 1);

  // The game follows the solution: every next move is looked up in the stored positions.
  const auto positions = engine::solutionPositions;
  const auto moves = engine::solutionMoves;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    screen = tableShowing(positions[i]);
    EXPECT_EQ(ask(e), ActionList{}) << "position " << i;
    ASSERT_TRUE(engine::fromPoint.load().valid()) << "move " << moves[i + 1];
    engine::workingBoard = screen;
    EXPECT_EQ(engine::toPoint.load(), e.MovePoint(moves[i + 1], 2)) << "move " << moves[i + 1];
    EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  }
  EXPECT_EQ(counting.calls, 1);
  EXPECT_EQ(engine::failedSolves, 0);

  // The last position has no next move: it is solved afresh.
  screen = tableShowing(positions.back());
  ask(e);
  EXPECT_EQ(counting.calls, 2);
  EXPECT_EQ(engine::fromPoint.load(), engine::kNoPoint);
}

TEST_F(EngineTest, SecondMoveComesFromTheStoredSolutionAfterTheFirstIsPlayed) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  ask(e);
  screen = tableShowing(engine::solutionPositions[0]);
  ask(e);
  EXPECT_EQ(counting.calls, 1);
  // 5b: the eight of hearts, now the fifth column's bottom card, to the second free cell.
  EXPECT_EQ(engine::fromPoint.load(), columnAim(4, 4));
  EXPECT_EQ(engine::toPoint.load(), freeCellAim(1));
}

TEST_F(EngineTest, UnreadCardFailsTheSolveThenKeepsRememberedCardsAndCyclesTheDeductionMode) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  put(screen.columns[2][3], "T.");
  put(screen.foundations[0][0], "A.");  // not a fresh table: no random opening move
  deductionMode = 3;

  ask(e);
  EXPECT_EQ(counting.calls, 1);
  EXPECT_EQ(columnCards(counting.lastText), 51);
  EXPECT_EQ(engine::fromPoint.load(), engine::kUnsolvedPoint);

  // The card was only left unread (its suit covered for a moment): what the reader
  // remembers is what completes the next read, so it is kept.
  const int expectedModes[] = {4, 0, 1, 2, 3};
  memory.push_back({2, 3, {}});
  for (int failed = 1; failed <= 5; ++failed) {
    EXPECT_EQ(ask(e), ActionList{}) << failed;
    EXPECT_EQ(engine::failedSolves, failed);
    EXPECT_EQ(memory.size(), 1u) << failed;
    EXPECT_EQ(deductionMode, expectedModes[failed - 1]);
  }
  EXPECT_EQ(ask(e), ActionList{engine::kActionStuck});
  EXPECT_EQ(counting.calls, 1);
}

TEST_F(EngineTest, MisreadCardOnAFullBoardFailsTheSolveThenForgetsRememberedCards) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  // 52 cards in the solver input, one of them twice: a remembered or read card is wrong.
  screen.columns[2][3] = screen.columns[5][1];
  put(screen.foundations[0][0], "A.");
  ask(e);
  EXPECT_EQ(columnCards(counting.lastText), 52);
  EXPECT_EQ(engine::fromPoint.load(), engine::kUnsolvedPoint);

  memory.push_back({2, 3, {}});
  EXPECT_EQ(ask(e), ActionList{});
  EXPECT_EQ(engine::failedSolves, 1);
  EXPECT_TRUE(memory.empty());
}

TEST_F(EngineTest, UnsolvedDealOffTheTableChangesNothing) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  const auto report = gamescreen::emptyScreenReport();
  settle(report);
  engine::fromPoint = engine::kUnsolvedPoint;
  engine::failedSolves = 1;
  memory.push_back({0, 0, {}});
  EXPECT_EQ(ask(e, report), ActionList{});
  EXPECT_EQ(engine::failedSolves, 1);
  EXPECT_EQ(memory.size(), 1u);
  EXPECT_EQ(deductionMode, 0);
  EXPECT_EQ(counting.calls, 0);
}

TEST_F(EngineTest, RandomOpeningMoveOnAFreshTableAfterTwoFailures) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(7));
  settle();
  engine::fromPoint = engine::kUnsolvedPoint;
  engine::failedSolves = 3;

  std::srand(1234);
  const int cell = std::rand() % 4;
  const int column = std::rand() % 8;
  std::srand(1234);
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  EXPECT_EQ(engine::toPoint.load(), freeCellAim(cell));
  EXPECT_EQ(engine::fromPoint.load(), columnAim(column, 0));
  EXPECT_EQ(engine::failedSolves, 3);
  EXPECT_EQ(counting.calls, 0);

  // A real card game's table refuses a covered card: the column's last card goes.
  e.SetMovableCardsOnly([] { return true; });
  settle();
  engine::fromPoint = engine::kUnsolvedPoint;
  std::srand(1234);
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  EXPECT_EQ(engine::toPoint.load(), freeCellAim(cell));
  EXPECT_EQ(engine::fromPoint.load(), columnAim(column, static_cast<int>(screen.columns[column].size()) - 1));

  // The opening move needs a fresh table: with a card in a free cell it fails on instead.
  put(screen.freeCells[2][0], "KD");
  settle();
  engine::fromPoint = engine::kUnsolvedPoint;
  EXPECT_EQ(ask(e), ActionList{});
  EXPECT_EQ(engine::failedSolves, 4);
}

TEST_F(EngineTest, StuckDealIsAnsweredWithTheTableButton) {
  struct Case {
    std::atomic<int>* counter;
    int value;
    bool stuck;
  };
  const Case cases[] = {
      {&engine::solvesWithoutProgress, 7, false}, {&engine::solvesWithoutProgress, 8, true},
      {&engine::clicksThisGame, 350, false},      {&engine::clicksThisGame, 351, true},
      {&engine::repeatClicks, 14, false},         {&engine::repeatClicks, 15, true},
  };
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  for (const auto& c : cases) {
    engine::resetEngineState();
    settle();
    engine::fromPoint = columnAim(0, 6);
    *c.counter = c.value;
    EXPECT_EQ(ask(e), ActionList{c.stuck ? engine::kActionStuck : engine::kActionPlayMove}) << c.value;
    // Off the table the stuck checks do not apply.
    settle(gamescreen::emptyScreenReport());
    EXPECT_EQ(ask(e, gamescreen::emptyScreenReport()), ActionList{engine::kActionPlayMove}) << c.value;
  }
  EXPECT_EQ(counting.calls, 0);
}

TEST_F(EngineTest, CardBackBelowTheLastKnownCardIsClickedBeforeAnySolve) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith({{"KS", "QH"}, {}, {"9C", "8D"}});
  screen.columns[0][2].backShown = 1;
  screen.columns[0][3].backShown = 1;  // the lowest card back wins
  screen.columns[2][0].backShown = 1;  // above a known card: ignored
  ask(e);
  EXPECT_EQ(engine::fromPoint.load(), columnAim(0, 3));
  EXPECT_EQ(engine::toPoint.load(), engine::kNoPoint);
  EXPECT_EQ(counting.calls, 0);
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});

  // Only a card back above known cards: the board is solved (and, incomplete, fails).
  screen.columns[0][2].backShown = 0;
  screen.columns[0][3].backShown = 0;
  ask(e);
  EXPECT_EQ(counting.calls, 1);
  EXPECT_EQ(engine::fromPoint.load(), engine::kUnsolvedPoint);
}

TEST_F(EngineTest, ScreenElementsWinOverEverythingEvenWhileASolveRuns) {
  BlockingSolver blocking;
  Engine e(screen, memory, deductionMode, &blocking);
  screen = tableWith(microsoftDeal(1));
  EXPECT_EQ(e.GetNextActions(tableReport()), ActionList{});
  blocking.waitUntilSolving();

  auto report = tableReport();
  report[4] = 'X';
  report[9] = 'X';
  engine::failedSolves = 3;
  engine::repeatClicks = 20;  // stuck as well: the element still comes first
  engine::toPoint = Point{5, 5};
  EXPECT_EQ(e.GetNextActions(report), ActionList{4});
  EXPECT_TRUE(engine::solverBusy.load());
  EXPECT_EQ(engine::solvedReport, "");
  EXPECT_EQ(engine::failedSolves, 0);
  EXPECT_EQ(engine::fromPoint.load(), engine::kNoPoint);
  EXPECT_EQ(engine::toPoint.load(), engine::kNoPoint);

  // While the solve runs nothing else is answered and no second solve starts.
  EXPECT_EQ(e.GetNextActions(tableReport()), ActionList{engine::kActionStuck});
  engine::repeatClicks = 0;
  EXPECT_EQ(e.GetNextActions(tableReport()), ActionList{});
  blocking.release();
  waitIdle();
  EXPECT_EQ(engine::fromPoint.load(), engine::kUnsolvedPoint);

  report = gamescreen::emptyScreenReport();
  report[12] = 'X';
  EXPECT_EQ(ask(e, report), ActionList{12});
}

TEST_F(EngineTest, ForceSolveStartsASolveWhenNothingChanged) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(2));
  ask(e);
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  EXPECT_EQ(counting.calls, 1);

  engine::forceSolve = true;
  EXPECT_EQ(ask(e), ActionList{});
  EXPECT_FALSE(engine::forceSolve.load());
  // The same board is position "before move 0", not in the stored positions: solved again.
  EXPECT_EQ(counting.calls, 2);
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
}

TEST_F(EngineTest, ForceSolveIsConsumedEvenWhileASolveRuns) {
  BlockingSolver blocking;
  Engine e(screen, memory, deductionMode, &blocking);
  screen = tableWith(microsoftDeal(2));
  e.GetNextActions(tableReport());
  blocking.waitUntilSolving();
  engine::forceSolve = true;
  EXPECT_EQ(e.GetNextActions(tableReport()), ActionList{});
  EXPECT_FALSE(engine::forceSolve.load());
  blocking.release();
  waitIdle();
  // Nothing changed since, so no new solve starts: the unsolved deal fails on.
  EXPECT_EQ(ask(e), ActionList{});
  EXPECT_FALSE(engine::solverBusy.load());
  EXPECT_EQ(engine::failedSolves, 1);
}

TEST_F(EngineTest, SolvesWithoutProgressCountsOnlyIncompleteBoards) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  ask(e);
  EXPECT_EQ(engine::solvesWithoutProgress, 0);

  // The ace of spades on its foundation: still 52 known cards, so not counted.
  auto deal = microsoftDeal(1);
  ASSERT_EQ(deal[5][2], "AS");
  deal[5].erase(deal[5].begin() + 2);
  screen = tableWith(deal);
  put(screen.foundations[0][0], "AS");
  ask(e);
  EXPECT_EQ(counting.calls, 2);
  EXPECT_TRUE(engine::fromPoint.load().valid());
  EXPECT_EQ(engine::solvesWithoutProgress, 0);

  // The two on it as well: the foundation shows one card for two, 51 known cards.
  ASSERT_EQ(deal[0][2], "2S");
  deal[0].erase(deal[0].begin() + 2);
  screen = tableWith(deal);
  put(screen.foundations[0][0], "2S");
  ask(e);
  EXPECT_EQ(counting.calls, 3);
  EXPECT_TRUE(engine::fromPoint.load().valid());
  EXPECT_EQ(engine::solvesWithoutProgress, 1);
}

TEST_F(EngineTest, FoundationChangeAndEmptyBoardResetTheProgressCounters) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith({{"KS"}});
  put(screen.foundations[1][0], "3H");
  settle();
  put(screen.foundations[1][0], "4H");
  engine::solvesWithoutProgress = 5;
  engine::clicksThisGame = 100;
  e.GetNextActions(gamescreen::emptyScreenReport());
  EXPECT_EQ(engine::solvesWithoutProgress, 0);
  EXPECT_EQ(engine::clicksThisGame, 0);
  waitIdle();

  screen = emptyTable();
  settle();
  engine::solvesWithoutProgress = 5;
  engine::clicksThisGame = 100;
  e.GetNextActions(gamescreen::emptyScreenReport());
  EXPECT_EQ(engine::solvesWithoutProgress, 0);
  EXPECT_EQ(engine::clicksThisGame, 100);
}

TEST_F(EngineTest, ScriptedSolutionWithNoMovesLeavesNothingToPlay) {
  ScriptedSolver scripted;
  Engine e(screen, memory, deductionMode, &scripted);
  screen = tableWith(microsoftDeal(3));
  engine::failedSolves = 1;
  ask(e);
  EXPECT_EQ(engine::fromPoint.load(), engine::kNoPoint);
  EXPECT_EQ(engine::failedSolves, 1);
  EXPECT_EQ(ask(e), ActionList{});
}

TEST_F(EngineTest, SolutionWhoseMovesNameNothingOnTheBoardPlaysNothing) {
  // The library's answer does not fit the board on screen: letters that name no
  // place, a column beyond the eighth, and positions that are not this deal's.
  for (const char* move : {"zz", "9h", "x1", "0a"}) {
    ScriptedSolver scripted;
    scripted.solution.moves = {move, "18"};
    scripted.solution.texts = {"?", "?"};
    scripted.solution.positions.resize(2);
    Engine e(screen, memory, deductionMode, &scripted);
    screen = tableWith(microsoftDeal(3));
    ask(e);
    EXPECT_FALSE(engine::fromPoint.load().valid()) << move;
    EXPECT_NE(ask(e), ActionList{engine::kActionPlayMove}) << move;
    waitIdle();
    engine::resetEngineState();
  }
}

TEST_F(EngineTest, AMoveIsSentAgainOnlyWhenTheTableStillShowsTheBoardOnASecondRead) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  ask(e);
  ASSERT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  int sent = 0;
  e.PlayMoveRecordWith([&](Point, Point) { return ++sent, true; });
  ASSERT_EQ(sent, 1);

  // The table draws the move late: the first read after it still shows the old
  // board, and the move is not sent a second time on it.
  EXPECT_EQ(ask(e), ActionList{});
  EXPECT_FALSE(e.MoveFitsTable());
  // A second read still showing it: the move did not take, and is sent again.
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  EXPECT_TRUE(e.MoveFitsTable());
  e.PlayMoveRecordWith([&](Point, Point) { return ++sent, true; });

  // This time the table shows it: the next move follows at once.
  screen = tableShowing(engine::solutionPositions[0]);
  ask(e);
  EXPECT_EQ(ask(e), ActionList{engine::kActionPlayMove});
  EXPECT_EQ(counting.calls, 1);
}

TEST_F(EngineTest, AMoveWorkedOutForAnotherBoardDoesNotFitTheTable) {
  Engine e(screen, memory, deductionMode, &counting);
  screen = tableWith(microsoftDeal(1));
  ask(e);
  ASSERT_TRUE(engine::fromPoint.load().valid());
  EXPECT_TRUE(e.MoveFitsTable());
  // The table moved on after the solve started (a card was still on its way).
  screen = tableShowing(engine::solutionPositions[0]);
  EXPECT_FALSE(e.MoveFitsTable());
  // The next read solves the board shown.
  ask(e);
  EXPECT_TRUE(e.MoveFitsTable());
}
