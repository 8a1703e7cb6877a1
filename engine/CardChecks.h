#pragma once
// Small card questions the engine asks in several places.

#include "engine/Engine.h"

namespace engine {

// Rank and suit both read.
inline bool fullyKnown(const gamescreen::card& c) { return c.rank != '.' && c.suit != '.'; }

// The card's aiming point.
inline Point aimOf(const gamescreen::card& c) { return {c.x, c.y}; }

}  // namespace engine
