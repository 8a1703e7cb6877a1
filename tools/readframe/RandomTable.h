#pragma once
// Random card tables of the stand-in game at any stage of play, for checking and
// timing the reader over many pages: every card appears once, the foundations hold
// a prefix of each suit, the rest lies in the free cells and in up to 18 slots per
// column.

#include <cstdint>

#include "sim/render/Scene.h"

namespace readframe {

struct RandomTableOptions {
  int maxNoise = 0;          // each page gets noise 0..maxNoise
  double faceDownShare = 0;  // chance per column that its last card lies face down
  double popupShare = 0;     // chance that the pop-up shows
  bool allInColumns = false; // a fresh deal: no foundation or free-cell cards
};

sim::Scene randomTable(std::uint32_t seed, const RandomTableOptions& options);

}  // namespace readframe
