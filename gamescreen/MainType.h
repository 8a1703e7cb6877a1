#pragma once
// The board layout record: four free cells, four foundations and eight columns,
// each a pile of cards. The screen reader fills one; the solver bridge copies it.

#include <array>
#include <string>
#include <vector>

#include "gamescreen/Card.h"

namespace gamescreen {

using Pile = std::vector<card>;

class mainType {
 public:
  virtual ~mainType() = default;

  std::array<Pile, 4> freeCells;
  std::array<Pile, 4> foundations;
  std::array<Pile, 8> columns;

  // Empties all sixteen piles.
  void clear();
  // Same pile sizes and, place by place, the same rank and suit (and in the
  // columns the same backShown flag). Colours, flags and positions are ignored.
  bool equals(const mainType& other) const;
  bool differs(const mainType& other) const { return !equals(other); }
  // Cards whose rank and suit are both known.
  int countKnownCards() const;
  // True when some pile holds the card (text: rank then suit).
  bool containsCard(const std::string& cardText) const;
  // True when a foundation of the text's suit has reached at least its rank.
  bool foundationHolds(const std::string& cardText) const;
  // Drops every card whose rank is unknown.
  void removeUnknown();
};

}  // namespace gamescreen
