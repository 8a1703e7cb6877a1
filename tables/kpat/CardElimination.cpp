/*
 * Settles uncertain faces in repeated passes, each settled card counting as shown for the faces
 * still open, until a pass settles nothing new.
 */
#include "tables/kpat/CardElimination.h"

namespace kpat {

std::optional<std::vector<int>> settleByElimination(const std::vector<std::vector<int>>& candidates,
                                                    std::array<int, kCards> shown) {
  std::vector<int> chosen(candidates.size(), -1);
  std::size_t settled = 0;
  // With candidates {5, 18} and {5} and neither shown, the first pass settles only the second
  // face, as 5; the next leaves 18 for the first.
  for (bool progress = true; progress && settled < candidates.size();) {
    progress = false;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (chosen[i] >= 0) continue;
      int left = -1, count = 0;
      for (int c : candidates[i]) {
        if (c < 0 || c >= kCards || shown[c] > 0) continue;
        left = c;
        ++count;
      }
      if (count == 0) return std::nullopt;
      if (count > 1) continue;
      chosen[i] = left;
      ++shown[left];
      ++settled;
      progress = true;
    }
  }
  if (settled < candidates.size()) return std::nullopt;
  return chosen;
}

}  // namespace kpat
