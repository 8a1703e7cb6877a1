// Covered faces the reader narrowed down to a few cards, settled by the cards the
// table shows for certain.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "tables/kpat/CardElimination.h"

namespace {

using kpat::cardIndex;

// Suits in CardIndex order: clubs 0, diamonds 1, hearts 2, spades 3.
const int k2C = cardIndex(0, 2), k2S = cardIndex(3, 2), k9C = cardIndex(0, 9), k9S = cardIndex(3, 9);
const int k3D = cardIndex(1, 3), k3H = cardIndex(2, 3);

// Each inner list of candidates belongs to one open face, and expected gives one card per face in
// the same order. No value means that at least one face stayed open; an empty list is the valid
// answer for no faces.
struct Case {
  const char* name;
  std::vector<std::vector<int>> candidates;
  std::vector<int> shown;  // cards read for certain elsewhere
  std::optional<std::vector<int>> expected;
};

// Counts how often each card shows. The cards index the array directly, so unlike the candidates
// they must be in range.
std::array<int, kpat::kCards> shownOf(const std::vector<int>& cards) {
  std::array<int, kpat::kCards> shown{};
  for (int c : cards) ++shown[c];
  return shown;
}

// In the chained case the two of spades shows, which leaves the second face the two of clubs; that
// in turn leaves the first face the nine of clubs. One pass in face order would miss this. A
// partly settled table gives no result at all, not the faces settled so far.
TEST(CardElimination, SettlesOnlyWhatTheRestOfTheTableLeavesOneWay) {
  const Case cases[] = {
      {"the other two shows elsewhere", {{k2C, k2S}}, {k2S}, std::vector<int>{k2C}},
      {"the candidates' order does not matter", {{k2S, k2C}}, {k2S}, std::vector<int>{k2C}},
      {"one settled face settles the next", {{k9C, k2C}, {k2C, k2S}}, {k2S}, std::vector<int>{k9C, k2C}},
      {"faces of two ranks at once", {{k2C, k2S}, {k3D, k3H}}, {k2C, k3H}, std::vector<int>{k2S, k3D}},
      {"nothing shows: left open", {{k2C, k2S}}, {}, std::nullopt},
      {"two faces alike, both open", {{k2C, k2S}, {k2C, k2S}}, {}, std::nullopt},
      {"every candidate shows elsewhere", {{k2C, k2S}}, {k2C, k2S}, std::nullopt},
      {"one face settled, the other left open", {{k9C, k9S}, {k2C, k2S}}, {k9S}, std::nullopt},
      {"a candidate out of range is passed over", {{-1, k2C, 99}}, {}, std::vector<int>{k2C}},
      {"no faces", {}, {k2C}, std::vector<int>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kpat::settleByElimination(c.candidates, shownOf(c.shown)), c.expected);
  }
}

}  // namespace
