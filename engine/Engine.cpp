#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/CardChecks.h"
#include "engine/FreecellSolverLibrary.h"

namespace engine {

namespace {

constexpr int kLastElementAction = 12;  // codes 0..12 press the element the report shows
constexpr std::size_t kTableInPlay = 13;  // report position of the table marker

bool reportShows(const std::string& report, std::size_t i) { return i < report.size() && report[i] == 'X'; }

// Nothing played yet: every free cell and foundation shows a card of unknown rank.
bool freshTable(const gamescreen::mainType& board) {
  for (const auto* piles : {&board.freeCells, &board.foundations})
    for (const auto& pile : *piles)
      if (pile.empty() || pile.front().rank != '.') return false;
  return true;
}

}  // namespace

Engine::Engine(const gamescreen::mainType& screenBoard, gamescreen::cardMemory& cardMemory, int& deductionMode,
               Solver* solver)
    : screenBoard_(screenBoard), cardMemory_(cardMemory), deductionMode_(deductionMode) {
  if (!solver) {
    ownSolver_ = std::make_unique<FreecellSolverLibrary>();
    solver = ownSolver_.get();
  }
  solver_ = solver;
}

Engine::~Engine() {
  cancelRequested_ = true;
  while (solverBusy.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (thread_.joinable()) thread_.join();
}

ActionList Engine::GetNextActions(const gamescreen::screenReport& report) {
  if (!solverBusy.load(std::memory_order_acquire)) {
    workingBoard = screenBoard_;
    if (workingBoard.countKnownCards() == 0) solvesWithoutProgress = 0;
    lastReport = report;
    if (moveSent_ && workingBoard.equals(boardAtLastMove_))
      ++readsOfBoardAtLastMove_;
    else
      moveSent_ = false;
  }
  const bool reportChanged = solvedReport != lastReport;

  for (std::size_t k = 0; k < 4; ++k) {
    const auto& before = solvedBoard.foundations[k];
    const auto& now = workingBoard.foundations[k];
    if (!before.empty() && !now.empty() && before.front().rank != now.front().rank) {
      solvesWithoutProgress = 0;
      clicksThisGame = 0;
    }
  }

  bool changed = solvedBoard.differs(workingBoard) || reportChanged;
  if (forceSolve.exchange(false)) changed = true;
  // A cancelled solve found nothing: the position is solved again.
  if (!solverBusy.load(std::memory_order_acquire) && solveCancelled_.exchange(false)) changed = true;

  for (int i = 0; i <= kLastElementAction; ++i) {
    if (reportShows(report, i)) {
      solvedReport.clear();
      failedSolves = 0;
      fromPoint = kNoPoint;
      toPoint = kNoPoint;
      return {i};
    }
  }

  const bool inPlay = reportShows(report, kTableInPlay);
  if (inPlay && (solvesWithoutProgress > 7 || clicksThisGame > 350 || repeatClicks > 14)) return {kActionStuck};

  // The move record belongs to the solving thread until it clears solverBusy.
  if (solverBusy.load(std::memory_order_acquire)) return {};
  if (changed) {
    StartSolve();
    return {};
  }

  const Point from = fromPoint.load();
  if (from.valid()) {
    if (TableLagsLastMove(workingBoard)) return {};
    return {kActionPlayMove};
  }
  if (from == kUnsolvedPoint && inPlay) {
    if (failedSolves >= 5) return {kActionStuck};
    if (failedSolves >= 2 && freshTable(workingBoard)) {
      const int cell = std::rand() % 4;
      const int column = std::rand() % 8;
      const gamescreen::Pile& pile = workingBoard.columns[column];
      if (!pile.empty()) {
        const bool lastCard = movableCardsOnly_ && movableCardsOnly_();
        toPoint = aimOf(workingBoard.freeCells[cell].front());
        fromPoint = aimOf(lastCard ? pile.back() : pile.front());
        return {kActionPlayMove};
      }
    }
    GiveUpOnDeal();
  }
  return {};
}

bool Engine::TableLagsLastMove(const gamescreen::mainType& board) const {
  return moveSent_ && readsOfBoardAtLastMove_ < 2 && board.equals(boardAtLastMove_);
}

bool Engine::MoveFitsTable() const {
  return !solverBusy.load(std::memory_order_acquire) && screenBoard_.equals(solvedBoard) &&
         !TableLagsLastMove(screenBoard_);
}

void Engine::NoteMoveSent() {
  boardAtLastMove_ = solvedBoard;
  moveSent_ = true;
  readsOfBoardAtLastMove_ = 0;
}

void Engine::GiveUpOnDeal() {
  ++failedSolves;
  // A board with cards left unread (a suit covered for a moment) was incomplete, not
  // wrong: the remembered cards are what completes the next read, so they stay.
  // Forgetting them would leave every following read as incomplete as this one.
  if (cardsInSolverInput(workingBoard) >= 52) cardMemory_.clear();
  deductionMode_ = deductionMode_ >= 4 ? 0 : deductionMode_ + 1;
}

void Engine::StartSolve() {
  solvedReport = lastReport;
  solvedBoard = workingBoard;
  fromPoint = kNoPoint;
  toPoint = kNoPoint;
  thorough_ = thoroughOption_ && thoroughOption_();
  cancelRequested_ = false;
  solverBusy.store(true, std::memory_order_release);
  try {
    // The last solving thread has cleared solverBusy and is ending: it is joined, not
    // detached. With mingw-w64's thread library a thread detached at once could be
    // lost before it ran, leaving solverBusy set for ever.
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread(&Engine::RunSolve, this);
  } catch (const std::system_error&) {
    solverBusy.store(false, std::memory_order_release);
  }
}

void Engine::RunSolve(Engine* engine) {
  Point from = kUnsolvedPoint;
  try {
    from = engine->SolveNextMove();
  } catch (...) {
    // Out of memory inside a solve: the deal counts as unsolved.
  }
  fromPoint = from;
  solverBusy.store(false, std::memory_order_release);
}

Point Engine::SolveNextMove() {
  // A card back shown below the last fully known card of a column is turned first.
  for (const auto& column : workingBoard.columns) {
    const gamescreen::card* candidate = nullptr;
    for (const auto& c : column) {
      if (c.backShown) candidate = &c;
      if (fullyKnown(c)) candidate = nullptr;
    }
    if (candidate) return aimOf(*candidate);
  }

  gamescreen::mainType local = workingBoard;
  local.removeUnknown();
  toSolverOrder(local);
  for (std::size_t i = solutionPositions.size(); i-- > 0;) {
    if (i + 1 < solutionPositions.size() && solutionPositions[i].equals(local)) {
      failedSolves = 0;
      return TurnMoveIntoPoints(i + 1);
    }
  }

  Solution solution;
  solverCalls_.fetch_add(1, std::memory_order_relaxed);
  const std::string boardText = BuildBoardText(workingBoard);
  int outcome = solver_->Solve(boardText, solution);
  if (outcome != kSolveSolved && outcome != kSolveInvalidDeal && thorough_) {
    outcome = SolveThoroughly(boardText, solution);
    if (cancelRequested_) {
      solveCancelled_ = true;
      return kNoPoint;
    }
  }
  if (outcome != kSolveSolved) return kUnsolvedPoint;

  const std::size_t count = std::min({solution.moves.size(), solution.texts.size(), solution.positions.size()});
  solution.moves.resize(count);
  solution.texts.resize(count);
  solution.positions.resize(count);
  solutionMoves = std::move(solution.moves);
  solutionTexts = std::move(solution.texts);
  solutionPositions = std::move(solution.positions);

  Point result = kNoPoint;
  if (!solutionMoves.empty()) {
    failedSolves = 0;
    result = TurnMoveIntoPoints(0);
  }
  if (workingBoard.countKnownCards() != 52) ++solvesWithoutProgress;
  return result;
}

int Engine::SolveThoroughly(const std::string& boardText, Solution& out) {
  thoroughSolves_.fetch_add(1, std::memory_order_relaxed);
  const auto deadline = clock_() + budget_;
  return solver_->SolveThoroughly(boardText, out, [&] { return cancelRequested_ || clock_() >= deadline; });
}

void Engine::SetThoroughOption(std::function<bool()> option) {
  thoroughOption_ = std::move(option);
  thorough_ = thoroughOption_ && thoroughOption_();
}

void Engine::SetThoroughBudget(std::chrono::milliseconds budget, Clock clock) {
  budget_ = budget;
  clock_ = std::move(clock);
}

void Engine::CancelSolve() { cancelRequested_ = true; }

}  // namespace engine
