#pragma once
// The consistency check every read passes before the solver may see it.

#include <string>

#include "gamescreen/MainType.h"

namespace kpat {

// Empty when the board holds the 52 cards exactly once each: every card fully known,
// a foundation holding at most its top card (which stands for the whole pile below
// it), free cells at most one card. Otherwise a short sentence saying what is wrong.
std::string findInconsistency(const gamescreen::mainType& board);

}  // namespace kpat
