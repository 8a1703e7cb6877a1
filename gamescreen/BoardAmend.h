#pragma once
// The steps that complete and tidy a freshly read screen board: suits brought back
// from the card memory, suits deduced by elimination, and columns put back in
// sequence where unreadable slots split them.

#include "gamescreen/CardMemory.h"
#include "gamescreen/MainType.h"

namespace gamescreen {

// For each column card with a rank but no suit: takes the suit of the complete card
// last seen at that slot when rank and colour agree and that card is neither on the
// board nor covered by a foundation. Keeps a record for every slot where a card was
// seen without its suit, and stores each complete card into its slot's record.
void fillInFromMemory(mainType& board, cardMemory& memory);

// Gives unread suits of A, 2, 4 (either colour) and red 5 the last candidate of the
// mode's order (0 to 4) that is not yet on the board; marks them suitGuessed
// (except 5H). Other ranks keep '.'.
void deduceSuits(mainType& board, int mode);

// Where a column reads card J below an unreadable slot and the next readable card
// K above it is one higher in the opposite colour, K is swapped with the nearest
// different card above it in the column, or else with the top card of the first
// other column whose two top cards are no sequence and do not take K.
void repairColumns(mainType& board);

}  // namespace gamescreen
