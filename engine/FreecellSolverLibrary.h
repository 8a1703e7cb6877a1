#pragma once
// The solver backed by the Freecell Solver library (version 5 as packaged by Debian).
//
// One library instance per solve, the default FreeCell rules, the tests order
// "[01][23745689]", at most 10,000 iterations, and the solution walked move by move
// as found (no optimisation). The library's own text forms differ from the engine's
// in two places, which this adapter translates:
//   - input: the library takes "-" for an empty free cell, not "NO";
//   - positions: it writes "Foundations: H-5 C-0 D-A S-2" (suit, '-', rank, 0 for
//     empty, order hearts, clubs, diamonds, spades), free cells as four fields of
//     four characters (blank when empty) and each column as ": <cards>" with no
//     index or count. These are rewritten into the engine's position text.
//
// The thorough solve (ThoroughSolve.cpp) runs the library's "looking glass" set of
// scans, a blend of randomised depth-first and best-first searches that solves every
// classic deal the quick settings leave open but the few that cannot be won. It runs
// in steps of kThoroughStepIterations, resuming the same search after each step until
// it is solved, found hopeless, told to stop, or past kThoroughMaxIterations. A
// solution found this way is then searched again with the library's solution
// optimisation, and the shorter of the two is kept if that search also ends in time.

#include <string>

#include "engine/Solver.h"

namespace engine {

constexpr const char* kTestsOrder = "[01][23745689]";
constexpr long kMaxIterations = 10000;

constexpr long kThoroughStepIterations = 1000;      // a few milliseconds of search
constexpr long kThoroughMaxIterations = 2000000;    // bounds the memory of one search

class FreecellSolverLibrary : public Solver {
 public:
  int Solve(const std::string& boardText, Solution& out) override;
  int SolveThoroughly(const std::string& boardText, Solution& out, const StopCheck& stop) override;
};

// The engine's board text in the library's input form ("NO" free cells become "-").
std::string toLibraryBoardText(const std::string& boardText);

// The library's parseable position text (ten shown as 'T') in the engine's position
// text layout. Missing or malformed parts come out empty.
std::string toPositionText(const std::string& libraryState);

}  // namespace engine
