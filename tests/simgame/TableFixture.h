#pragma once
// Builds table positions from short texts for the stand-in game's tests:
// "KS QH" is a column from the top card down; "?8D" is a face-down eight of diamonds.

#include <sstream>
#include <string>
#include <vector>

#include "sim/game/Table.h"

namespace simtest {

inline sim::Card card(const std::string& text) {
  const bool down = !text.empty() && text[0] == '?';
  const std::string t = down ? text.substr(1) : text;
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "SHCD";
  sim::Card c;
  c.rank = static_cast<int>(ranks.find(t.at(0))) + 1;
  c.suit = static_cast<sim::Suit>(suits.find(t.at(1)));
  c.faceUp = !down;
  return c;
}

inline std::vector<sim::Card> pile(const std::string& text) {
  std::istringstream in(text);
  std::vector<sim::Card> out;
  for (std::string t; in >> t;) out.push_back(card(t));
  return out;
}

// Columns from up to eight texts; free cells from a text of four tokens ("..").
inline sim::Table table(const std::vector<std::string>& columns, const std::string& cells = ".. .. .. ..",
                        std::array<int, 4> foundations = {0, 0, 0, 0}) {
  sim::Columns cols;
  for (std::size_t c = 0; c < columns.size() && c < 8; ++c) cols[c] = pile(columns[c]);
  std::array<std::optional<sim::Card>, 4> free;
  std::istringstream in(cells);
  std::string t;
  for (int k = 0; k < 4 && in >> t; ++k)
    if (t != "..") free[k] = card(t);
  return sim::Table(cols, free, foundations);
}

inline std::string columnText(const sim::Table& t, int c) {
  std::string s;
  for (const auto& card : t.column(c)) s += (s.empty() ? "" : " ") + sim::cardText(card);
  return s;
}

}  // namespace simtest
