#pragma once
// A read board as one line of text, for exact comparison in the real games' frame
// tests.

#include <string>

#include "gamescreen/MainType.h"

namespace testsupport {

// The pile's cards as "AS 2H ...", deepest first.
inline std::string pileText(const gamescreen::Pile& pile) {
  std::string out;
  for (const auto& c : pile) out += std::string{c.rank, c.suit, ' '};
  return out;
}

// The board a pile after the other: free cells, foundations, columns, in order.
inline std::string boardText(const gamescreen::mainType& board) {
  std::string out;
  for (const auto& p : board.freeCells) out += "[" + pileText(p) + "]";
  for (const auto& p : board.foundations) out += "{" + pileText(p) + "}";
  for (const auto& p : board.columns) out += "|" + pileText(p);
  return out;
}

}  // namespace testsupport
