#pragma once
// Faces the reader could narrow down only to a few cards (a covered card shows little
// of itself: its corner index and the tips of its pips, which may be the same for two
// suits of one colour), settled by the cards the table shows for certain.

#include <array>
#include <optional>
#include <vector>

#include "tables/kpat/CardIndex.h"

namespace kpat {

// Every card lies on the table once, so a candidate shown elsewhere is not the face;
// a face settled this way rules its card out for the others in turn. `candidates[i]`:
// the cards face i may be (indices of CardIndex.h); `shown`: how often each card
// shows among the faces read for certain. The card of each face, or nothing when a
// face keeps no candidate or more than one.
std::optional<std::vector<int>> settleByElimination(const std::vector<std::vector<int>>& candidates,
                                                    std::array<int, kCards> shown);

}  // namespace kpat
