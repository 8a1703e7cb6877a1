#pragma once
// The position xpat2 deals for FreeCell with seed 1 (`xpat2 -rules fc 1`), from
// which the card faces are learnt: every card of it shows its strip at the deal.

#include "gamescreen/MainType.h"

namespace xpat2 {

// The seed the known position is dealt from.
constexpr int kKnownSeed = 1;

// Seed 1's deal in the reader's form, columns deepest card first; card positions are
// left unset.
gamescreen::mainType knownDeal();

}  // namespace xpat2
