#pragma once
// A KPatience read in the solver bridge's conventions: every free cell and
// foundation holds one slot (an empty one where no card lies), foundations go in
// the order spades, hearts, clubs, diamonds whatever their place on the table, and
// an empty column holds one empty slot, so that every pile has a point to aim at.

#include "gamescreen/MainType.h"
#include "tables/kpat/TableLayout.h"

namespace kpat {

// `read` is a confident read of the table (see readTable) whose cards are
// `cardHeight` pixels high.
gamescreen::mainType solverBoard(const gamescreen::mainType& read, const TableLayout& layout, int cardHeight);

// The solver board of a won game whose cards are no longer all in view (a game's
// message over the table): a king on each foundation, aimed at the foundations.
gamescreen::mainType wonBoard(const TableLayout& layout, int cardHeight);

// True when every card is home: four foundations topped by kings.
bool allHome(const gamescreen::mainType& board);

// True when the point (picture pixels) lies on one of the four foundations.
bool onFoundation(const TableLayout& layout, int cardHeight, int x, int y);

}  // namespace kpat
