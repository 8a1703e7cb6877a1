#pragma once
// Aiming points on the page as the assistant computes them from what it reads.

#include "sim/game/Session.h"

namespace simtest {

// The rank box centre of column c's last card (of the empty column's place).
inline sim::Point columnPoint(const sim::Session& s, int c) {
  const int size = static_cast<int>(s.table().column(c).size());
  return sim::columnRankBox(c, size > 0 ? size - 1 : 0).centre();
}

}  // namespace simtest
