/*
 * Defines the reader's shared state; deductionMode starts at 0.
 */
#include "gamescreen/ReaderState.h"

namespace gamescreen {

mainType screenBoard;
cardMemory cardMemoryRecords;
int deductionMode = 0;
bool gameWon = false;

}  // namespace gamescreen
