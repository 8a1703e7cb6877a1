/*
 * Builds a scene in stages from one generator: foundation heights decide which cards remain, these
 * are shuffled, some go to free cells and the others to columns. Random draws are consumed in code
 * order, so adding or moving one changes the table that a seed gives.
 */
#include "tools/readframe/RandomTable.h"

#include <algorithm>
#include <random>
#include <vector>

namespace readframe {

sim::Scene randomTable(std::uint32_t seed, const RandomTableOptions& options) {
  std::mt19937 rng(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };

  sim::Scene scene;
  scene.screen = sim::Screen::Table;
  std::vector<sim::SceneCard> rest;
  for (int k = 0; k < sim::kCells; ++k) {
    const char suit = sim::kFoundationSuits[k];
    // Early stages are more common than late ones.
    const int height = options.allInColumns ? 0 : std::min(upTo(13), upTo(13));
    // Only the top card of a foundation is stored. With height 5, ranks 6 to 13 of the suit go on
    // to rest, so no card appears twice.
    if (height > 0) scene.foundations[k] = {height, suit, true};
    for (int rank = height + 1; rank <= 13; ++rank) rest.push_back({rank, suit, true});
  }
  std::shuffle(rest.begin(), rest.end(), rng);
  if (!options.allInColumns) {
    for (int k = 0; k < sim::kCells && !rest.empty(); ++k) {
      if (!chance(0.4)) continue;
      scene.freeCells[k] = rest.back();
      rest.pop_back();
    }
  }
  // Deal the rest over the columns, each card to a random column with room.
  for (const sim::SceneCard& c : rest) {
    int column = upTo(sim::kColumns - 1);
    // A full column hands its card to the next one, wrapping round. The search ends because the
    // columns together have room for the whole pack.
    while (static_cast<int>(scene.columns[column].size()) >= sim::kSlots)
      column = (column + 1) % sim::kColumns;
    scene.columns[column].push_back(c);
  }
  for (auto& column : scene.columns)
    if (!column.empty() && chance(options.faceDownShare)) column.back().faceUp = false;
  scene.popupShown = chance(options.popupShare);
  scene.noise = upTo(options.maxNoise);
  scene.noiseSeed = seed * 2654435761u + 1;
  // Deal numbers stay within 1 to 32000: seed 31999 gives 32000, seed 32000 gives 1.
  scene.dealNumber = static_cast<int>(seed % 32000) + 1;
  return scene;
}

}  // namespace readframe
