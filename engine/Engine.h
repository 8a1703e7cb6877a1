#pragma once
// The solver bridge. After every screen read the game loop asks GetNextActions what to
// do next at the card table; the answer is an action list of at most one code. When the
// board or the report changed, a solving thread finds the next move (from the stored
// solution, or by solving the deal) and leaves it in the move record.
//
// Threads: GetNextActions, PlayMoveRecord and everything that reads the move record run
// on the user-interface thread. A solve runs on its own detached thread. `solverBusy`
// hands the working board, the solution list and the move record over: the
// user-interface thread writes the boards only while it is clear, and reads the move
// record only after it has seen it clear (acquire).

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/MoveClicker.h"
#include "engine/Solver.h"
#include "gamescreen/CardMemory.h"
#include "gamescreen/MainType.h"

namespace engine {

// A point in game-window image coordinates; valid when both coordinates are >= 0.
struct Point {
  int x = -1;
  int y = -1;
  bool valid() const { return x >= 0 && y >= 0; }
  bool operator==(const Point&) const = default;
};
constexpr Point kNoPoint{-1, -1};
constexpr Point kUnsolvedPoint{-7, -7};  // from-point of a deal that was not solved

// Action codes: 0..13 press that screen element, 17 play the move record.
using ActionList = std::vector<int>;
constexpr int kActionStuck = 13;      // the table's own button, pressed when a deal is stuck
constexpr int kActionPlayMove = 17;

// ---- Program-wide engine state (start values as listed; see resetEngineState) ----

// Set from the start of a solve until the solving thread has stored its result.
extern std::atomic<bool> solverBusy;
// Set by the options dialog on OK: the next GetNextActions solves again.
extern std::atomic<bool> forceSolve;

// The move record: where to click first and second. fromPoint (-1,-1): nothing to
// play; (-7,-7): the deal was not solved. Read it only while solverBusy is clear.
extern std::atomic<Point> fromPoint;
extern std::atomic<Point> toPoint;

// Counters (see GetNextActions for when they change). The game-area location resets
// failedSolves; the screen reader resets repeatClicks.
extern std::atomic<int> solvesWithoutProgress;  // successful solves without 52 known cards
extern std::atomic<int> failedSolves;           // consecutive cycles that found the deal unsolved
extern std::atomic<int> clicksThisGame;         // move clicks since a foundation last changed
extern std::atomic<int> repeatClicks;           // consecutive move clicks on the same point

// Boards and reports of the current cycle (user-interface thread while solverBusy is clear).
extern gamescreen::mainType workingBoard;  // copy of the screen board being worked on
extern gamescreen::mainType solvedBoard;   // workingBoard when the last solve started
extern std::string lastReport;             // report of the latest call made while idle
extern std::string solvedReport;           // lastReport when the last solve started

// The stored solution (owned by the solving thread while a solve runs): moves in
// standard notation, their verbose wording, and the position after each move.
extern std::vector<std::string> solutionMoves;
extern std::vector<std::string> solutionTexts;
extern std::vector<gamescreen::mainType> solutionPositions;

// The point last clicked for each index of a move (0 from, 1 to); (0, 0) at start.
extern std::array<Point, 2> lastClickedPoints;

// Puts every value above back to its start value (also the points last clicked).
// Only while no solve runs; for program start and tests.
void resetEngineState();

// Exchanges foundation piles 0 and 2 and piles 1 and 3: the table's order spades,
// hearts, clubs, diamonds becomes the solver's clubs, diamonds, spades, hearts.
void toSolverOrder(gamescreen::mainType& board);

// Time a thorough search may take for one position.
constexpr std::chrono::milliseconds kThoroughBudget{3000};

class Engine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Wired to the reader's program-wide screen board, card memory and deduction mode,
  // solving with the Freecell Solver library, thorough solving as the settings say.
  Engine();
  // The engine reads the screen board, clears the reader's card memory and cycles its
  // suit-deduction mode (0..4) when a deal cannot be solved. `solver` null means the
  // Freecell Solver library. The references must outlive the engine.
  Engine(const gamescreen::mainType& screenBoard, gamescreen::cardMemory& cardMemory, int& deductionMode,
         Solver* solver = nullptr);
  // Waits for a running solve to finish, so that the solving thread never outlives it.
  virtual ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Decides the next action for a screen report (20 'X'/'.' characters). Returns at
  // once; when it starts a solve the list is empty and solverBusy is set.
  ActionList GetNextActions(const gamescreen::screenReport& report);

  // The solving thread's work: a card back to turn, a look-up in the stored solution,
  // or a fresh solve. Sets toPoint and returns the from-point. Public for tests.
  Point SolveNextMove();

  // The point a move letter aims at on workingBoard: index 1 the source, 2 the
  // destination; (-1,-1) for anything that names nothing.
  Point MovePoint(const std::string& move, int index) const;

  // Turns move k of the stored solution into points: sets toPoint, returns the
  // from-point (shifted up 20 pixels per extra card of a sequence move).
  Point TurnMoveIntoPoints(std::size_t k) const;

  // The solver input text of a board: ten lines, only fully known cards.
  static std::string BuildBoardText(const gamescreen::mainType& board);

  // True when the move record was worked out for the table the screen board shows
  // now: a table that moved on since the solve started (a card still on its way, a
  // move drawn late) gets no move meant for another position.
  bool MoveFitsTable() const;
  // Plays the move record with the mouse (action 17): from-point, then to-point.
  // A card going to a foundation is double-clicked. originX/originY: game-area origin.
  void PlayMoveRecord(MoveClicker& clicker, int originX, int originY);
  // Plays the move record in one action of the table's own kind (a drag, a double
  // click): `play` gets the from-point and the to-point and answers whether it sent
  // anything. Counts both points as PlayMoveRecord counts its clicks.
  void PlayMoveRecordWith(const std::function<bool(Point from, Point to)>& play);

  // Number of solves handed to the solver since construction (tests, diagnostics).
  int solverCalls() const { return solverCalls_.load(std::memory_order_relaxed); }
  // Number of those that went on to the thorough search.
  int thoroughSolves() const { return thoroughSolves_.load(std::memory_order_relaxed); }

  // Thorough solving: while `option` answers true, a board that the quick solve leaves
  // unsolved (not an invalid deal) is searched again with the solver's thorough search
  // before the failure path runs. The option is asked now and at the start of every
  // solve, on the user-interface thread. Null means off.
  void SetThoroughOption(std::function<bool()> option);
  // The time a thorough search may take per position, on `clock` (tests use their
  // own). Only while no solve runs.
  void SetThoroughBudget(std::chrono::milliseconds budget, Clock clock = std::chrono::steady_clock::now);
  // Whether the table takes only moves of cards that can move (a real card game's
  // table): the random opening move then takes a column's last card rather than its
  // top slot, which such a table refuses. Asked on the user-interface thread; null
  // means no.
  void SetMovableCardsOnly(std::function<bool()> query) { movableCardsOnly_ = std::move(query); }
  // Ends a running thorough search at once (user-interface thread). The solve then
  // leaves nothing to play and is not counted as failed; the next GetNextActions
  // solves again.
  void CancelSolve();

 private:
  void StartSolve();
  static void RunSolve(Engine* engine);
  void GiveUpOnDeal();
  static void CountClick(int index, Point p);
  void NoteMoveSent();
  bool TableLagsLastMove(const gamescreen::mainType& board) const;
  int SolveThoroughly(const std::string& boardText, Solution& out);

  const gamescreen::mainType& screenBoard_;
  gamescreen::cardMemory& cardMemory_;
  int& deductionMode_;
  std::unique_ptr<Solver> ownSolver_;  // the library, when no solver was given
  Solver* solver_;
  std::atomic<int> solverCalls_{0};
  std::atomic<int> thoroughSolves_{0};

  std::function<bool()> thoroughOption_;
  std::function<bool()> movableCardsOnly_;
  std::atomic<bool> thorough_{false};        // the option's answer for the running solve
  std::chrono::milliseconds budget_ = kThoroughBudget;
  Clock clock_ = std::chrono::steady_clock::now;
  std::atomic<bool> cancelRequested_{false};
  std::atomic<bool> solveCancelled_{false};  // the last solve was ended by CancelSolve
  // The board a move was last sent on, and how many reads since then still showed
  // it: a table may draw a move a moment late, so the same move is sent again only
  // when a second read still shows the board unchanged (the move did not take).
  gamescreen::mainType boardAtLastMove_;
  bool moveSent_ = false;
  int readsOfBoardAtLastMove_ = 0;
  std::thread thread_;  // the last solving thread, joined before the next and at the end
};

}  // namespace engine
