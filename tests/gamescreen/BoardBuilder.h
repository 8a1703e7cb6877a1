#pragma once
// Boards for the reader's tests, written as card tokens: "KS" a known card, "4.b"
// or "4.r" a dark or red 4 whose suit is unknown, ".." an empty slot. Columns are
// padded to 18 slots and every free cell and foundation holds one card, as after
// a table read.

#include <string>
#include <vector>

#include "gamescreen/MainType.h"

namespace gamescreen::testing {

inline card cardOf(const std::string& token) {
  card c;
  if (token.size() < 2) return c;
  c.rank = token[0];
  c.suit = token[1];
  if (c.rank == '.') return c;
  if (c.suit == 'H' || c.suit == 'D') c.colour = 2;
  if (c.suit == 'S' || c.suit == 'C') c.colour = 1;
  if (token.size() > 2) c.colour = token[2] == 'r' ? 2 : 1;
  return c;
}

inline mainType boardOf(const std::vector<std::vector<std::string>>& columns,
                        const std::vector<std::string>& freeCells = {},
                        const std::vector<std::string>& foundations = {}) {
  mainType b;
  for (std::size_t c = 0; c < b.columns.size(); ++c) {
    if (c < columns.size())
      for (const auto& t : columns[c]) b.columns[c].push_back(cardOf(t));
    b.columns[c].resize(18);
  }
  for (std::size_t k = 0; k < 4; ++k) {
    b.freeCells[k].push_back(cardOf(k < freeCells.size() ? freeCells[k] : ".."));
    b.foundations[k].push_back(cardOf(k < foundations.size() ? foundations[k] : ".."));
  }
  return b;
}

inline std::string textOf(const card& c) { return std::string{c.rank, c.suit}; }

// The column's cards as tokens up to its last non-empty slot.
inline std::vector<std::string> columnText(const mainType& b, int column) {
  std::vector<std::string> out;
  for (const card& c : b.columns[column]) out.push_back(textOf(c));
  while (!out.empty() && out.back() == "..") out.pop_back();
  return out;
}

}  // namespace gamescreen::testing
