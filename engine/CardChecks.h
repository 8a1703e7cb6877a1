#pragma once
// Small card questions the engine asks in several places.

#include "engine/Engine.h"

namespace engine {

// Rank and suit both read.
inline bool fullyKnown(const gamescreen::card& c) { return c.rank != '.' && c.suit != '.'; }

// The card's aiming point.
inline Point aimOf(const gamescreen::card& c) { return {c.x, c.y}; }

// How many cards the solver input of the board holds: a fully read foundation card
// stands for its whole pile, every other fully read card for itself. Fewer than 52
// means that some card was not read.
inline int cardsInSolverInput(const gamescreen::mainType& board) {
  int n = 0;
  for (const auto& pile : board.foundations)
    for (const auto& c : pile)
      if (fullyKnown(c)) n += c.rankValue();
  auto countKnown = [&n](const auto& piles) {
    for (const auto& pile : piles)
      for (const auto& c : pile)
        if (fullyKnown(c)) ++n;
  };
  countKnown(board.freeCells);
  countKnown(board.columns);
  return n;
}

}  // namespace engine
