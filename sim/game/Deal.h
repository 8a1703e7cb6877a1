#pragma once
// The classic numbered deals: deal N is shuffled by the well-known linear
// congruential generator seeded with N, so any deal can be checked against
// other generators of the same numbers.

#include <array>
#include <cstdint>
#include <vector>

#include "gamescreen/MicrosoftDeal.h"
#include "sim/game/Cards.h"

namespace sim {

using Columns = std::array<std::vector<Card>, 8>;

constexpr std::uint32_t kFirstDeal = gamescreen::kFirstMicrosoftDeal;
constexpr std::uint32_t kLastDeal = gamescreen::kLastMicrosoftDeal;

// The eight columns of deal `number` (1 .. kLastDeal), top card first, all face up.
// Columns 1 to 4 get seven cards, columns 5 to 8 six.
Columns microsoftDeal(std::uint32_t number);

}  // namespace sim
