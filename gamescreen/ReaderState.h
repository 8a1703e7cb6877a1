#pragma once
// Program-wide state of the screen reader that other parts of the program share.
// Used on the user-interface thread only (the solver works on its own copies).

#include "gamescreen/CardMemory.h"
#include "gamescreen/MainType.h"

namespace gamescreen {

// The screen board: rewritten by every table read.
extern mainType screenBoard;

// Complete cards last seen per column slot; used to restore suits that a later
// read could not see. Emptied whenever another screen than the table shows.
extern cardMemory cardMemoryRecords;

// Order in which suits are guessed for unread A, 2, 4 and red 5 (0 to 4). The
// solver bridge moves it on after a failed solve; the card reader only reads it.
extern int deductionMode;

// Set when the won-game button was seen; cleared on every table read. The
// statistics read and clear it.
extern bool gameWon;

}  // namespace gamescreen
