// The engine's position parser and the solver adapter's translation of the library's
// texts, on arbitrary text; now and then the library solves the board that was read.
// Input: one byte of switches, then the text.

#include <string>

#include "engine/Engine.h"
#include "engine/FreecellSolverLibrary.h"
#include "engine/PositionText.h"
#include "fuzz/FuzzInput.h"

namespace {

bool validCard(const gamescreen::card& c) {
  return std::string("A23456789TJQK").find(c.rank) != std::string::npos &&
         std::string("SHCD").find(c.suit) != std::string::npos && c.rank != '\0' &&
         c.suit != '\0';
}

// Every card of a position the library wrote is a real card: the engine compares
// them with the cards it read from the screen.
void checkLibraryPosition(const gamescreen::mainType& board) {
  for (const auto* piles : {&board.freeCells, &board.foundations})
    for (const auto& pile : *piles)
      for (const auto& c : pile) fuzz::check(validCard(c), "a library position holds real cards");
  for (const auto& pile : board.columns)
    for (const auto& c : pile) fuzz::check(validCard(c), "a library position holds real cards");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const std::uint8_t switches = in.byte();
  const std::string text(in.rest());

  // Any text: the sanitizers are the judges here.
  const gamescreen::mainType direct = engine::parsePositionText(text);
  engine::parsePositionText(engine::toPositionText(text));
  const std::string boardText = engine::Engine::BuildBoardText(direct);
  engine::toLibraryBoardText(text);
  engine::toLibraryBoardText(boardText);

  if ((switches & 15) == 0) {
    engine::FreecellSolverLibrary library;
    engine::Solution solution;
    // The board as read, or the text itself as a board text.
    const int outcome = library.Solve((switches & 16) ? text : boardText, solution);
    fuzz::check(solution.moves.size() == solution.texts.size() &&
                    solution.moves.size() == solution.positions.size(),
                "a solution's lists have the same length");
    fuzz::check(outcome == engine::kSolveSolved || solution.moves.empty(),
                "an unsolved board leaves no solution");
    for (const auto& position : solution.positions) checkLibraryPosition(position);
  }
  return 0;
}
