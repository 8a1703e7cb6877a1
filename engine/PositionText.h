#pragma once
// The position text the engine reads for each step of a solution, and its parser.
//
// Layout (lines end with CR LF):
//   Foundations: <r>C <r>D <r>S <r>H      r = rank of the top card, 'N' when empty
//   Freecells:<cell><cell><cell><cell>    each "%3s", "NO" when empty
//   <i>(<count>): <cards deepest first>   one line per column, i = 0..7

#include <string>

#include "gamescreen/MainType.h"

namespace engine {

// Parses a position text into a fresh board: foundations in the order clubs,
// diamonds, spades, hearts (each empty or holding its top card), free cells, and
// columns from the deepest card to the top card. Cards carry only rank and suit.
// Malformed text never fails: what cannot be found stays empty.
gamescreen::mainType parsePositionText(const std::string& text);

}  // namespace engine
