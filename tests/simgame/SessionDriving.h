#pragma once
// Drives the stand-in game's session by its buttons and records the games it finishes.

#include <cstdint>
#include <vector>

#include "sim/game/SceneBuilder.h"
#include "sim/game/Session.h"

namespace simtest {

// Options that deal the numbered deals first..last.
inline sim::Options dealsFrom(std::uint32_t first, std::uint32_t last) {
  sim::Options o;
  o.dealsGiven = true;
  o.firstDeal = first;
  o.lastDeal = last;
  return o;
}

// A click on the centre of button `b` at time `now`.
inline void pressButton(sim::Session& s, sim::Button b, std::uint64_t now = 0) {
  const sim::Point p = sim::buttonRect(b).centre();
  s.press(p.x, p.y, now);
}

// Keeps the record of every game the session finishes.
struct Recorder {
  std::vector<sim::GameRecord> games;
  void attach(sim::Session& s) {
    s.setFinishedHandler([this](const sim::GameRecord& r) { games.push_back(r); });
  }
};

}  // namespace simtest
