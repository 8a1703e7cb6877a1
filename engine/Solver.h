#pragma once
// The solver behind the engine: takes a board text and answers an outcome code and,
// when solved, the whole solution as moves, their verbose wording and the position
// after each move.

#include <functional>
#include <string>
#include <vector>

#include "gamescreen/MainType.h"

namespace engine {

// Outcome codes of a solve.
constexpr int kSolveSolved = 0;
constexpr int kSolveInvalidDeal = 8;  // typically a card missing from the text
// Any other code: not solved (for example the iteration limit was reached).

// Asked between short steps of a long search; answering true ends it as not solved.
using StopCheck = std::function<bool()>;

// One solution, move by move. All three lists have the same length.
struct Solution {
  std::vector<std::string> moves;                   // standard notation, e.g. "3h", "a5", "26"
  std::vector<std::string> texts;                   // verbose wording, e.g. "Move 3 cards from stack 1 to stack 5"
  std::vector<gamescreen::mainType> positions;      // position after each move: foundations in the order
                                                    // clubs, diamonds, spades, hearts (each empty or its top
                                                    // card), free cells, columns deepest card first
};

class Solver {
 public:
  virtual ~Solver() = default;
  // Solves the board text. On kSolveSolved `out` holds the solution; otherwise `out`
  // is left empty. Called on the solving thread, one call at a time.
  virtual int Solve(const std::string& boardText, Solution& out) = 0;
  // Searches far harder than Solve for a board that Solve left unsolved, with the
  // same outcome codes and the same `out`. Asks `stop` every few milliseconds of
  // search and gives up (not solved) as soon as it answers true.
  virtual int SolveThoroughly(const std::string& boardText, Solution& out, const StopCheck& stop) = 0;
};

}  // namespace engine
