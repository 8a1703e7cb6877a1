#pragma once
// Scenes for the stand-in table's tests.

#include <cstdint>
#include <string>

#include "platform/PixelView.h"
#include "sim/render/Renderer.h"
#include "sim/render/Scene.h"

namespace simrender_test {

inline sim::Scene screenScene(sim::Screen s, sim::Button highlighted = sim::Button::None) {
  sim::Scene scene;
  scene.screen = s;
  scene.highlighted = highlighted;
  scene.homeIconShown = s != sim::Screen::Interstitial;
  return scene;
}

inline platform::PixelView draw(const sim::Scene& scene) {
  platform::PixelView page;
  sim::drawPage(scene, page);
  return page;
}

// A random table position from a fixed generator: columns of 0 to 18 cards, some
// free cells and foundations filled, cards drawn from the whole deck at random
// (the reading does not care whether the position is reachable).
inline sim::Scene randomTable(std::uint32_t seed) {
  auto next = [&seed]() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
  };
  auto card = [&]() {
    sim::SceneCard c;
    c.rank = int(next() % 13) + 1;
    c.suit = "SHCD"[next() % 4];
    return c;
  };
  sim::Scene scene = screenScene(sim::Screen::Table);
  for (int c = 0; c < sim::kColumns; ++c) {
    const int length = int(next() % (sim::kSlots + 1));
    for (int i = 0; i < length; ++i) scene.columns[c].push_back(card());
  }
  for (int k = 0; k < sim::kCells; ++k) {
    if (next() % 2) scene.freeCells[k] = card();
    if (next() % 2) {
      scene.foundations[k] = card();
      scene.foundations[k].suit = sim::kFoundationSuits[k];
    }
  }
  scene.dealNumber = int(next() % 32000) + 1;
  scene.moves = int(next() % 300);
  return scene;
}

inline bool isRedSuit(char s) { return s == 'H' || s == 'D'; }

}  // namespace simrender_test
