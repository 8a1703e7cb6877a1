// The solver's view of a board: the input text and the foundation order.
#include <utility>

#include "engine/CardChecks.h"
#include "engine/Engine.h"

namespace engine {

// Exchanges the piles in place, 0 with 2 and 1 with 3, so a second call undoes the first.
void toSolverOrder(gamescreen::mainType& board) {
  std::swap(board.foundations[0], board.foundations[2]);
  std::swap(board.foundations[1], board.foundations[3]);
}

std::string Engine::BuildBoardText(const gamescreen::mainType& board) {
  std::string text = "Foundations:";
  // Suit comes first here, rank first below: a five of H gives "H-5 ". Empty or half-read piles
  // add nothing.
  for (const auto& pile : board.foundations)
    for (const auto& c : pile)
      if (fullyKnown(c)) text += {c.suit, '-', c.rank, ' '};
  text += "\nFreecells:";
  // An empty or unread cell still writes "NO ", whereas unread column cards are dropped.
  for (const auto& pile : board.freeCells)
    for (const auto& c : pile) text += fullyKnown(c) ? std::string{c.rank, c.suit, ' '} : std::string("NO ");
  text += '\n';
  for (const auto& pile : board.columns) {
    for (const auto& c : pile)
      if (fullyKnown(c)) text += {c.rank, c.suit, ' '};
    // Written for an empty column too, so line order still identifies the column.
    text += '\n';
  }
  return text;
}

}  // namespace engine
