#pragma once
// The consistency check every read passes before the solver may see it.

#include <array>
#include <string>

#include "gamescreen/MainType.h"
#include "tables/kpat/CardIndex.h"

namespace kpat {

// Empty when the board holds the 52 cards exactly once each: every card fully known,
// a foundation holding at most its top card (which stands for the whole pile below
// it), free cells at most one card. Otherwise a short sentence saying what is wrong.
std::string findInconsistency(const gamescreen::mainType& board);

// How often each card shows on the board, a foundation's top card standing for the
// pile below it. Cards not fully known are passed over.
std::array<int, kCards> cardsShown(const gamescreen::mainType& board);

}  // namespace kpat
