#pragma once
// The classic numbered FreeCell deals: deal N is shuffled by the well-known linear
// congruential generator seeded with N, so that every program dealing by these
// numbers deals the same cards. Plain C++.

#include <array>
#include <cstdint>
#include <vector>

namespace gamescreen {

constexpr std::uint32_t kFirstMicrosoftDeal = 1;
constexpr std::uint32_t kLastMicrosoftDeal = 0x7FFFFFFF;

// The cards of deal `number` (kFirstMicrosoftDeal .. kLastMicrosoftDeal) by column,
// deepest card first: columns 1 to 4 get seven cards, 5 to 8 six. A card is numbered
// as in a fresh deck ordered ace to king with the suits clubs, diamonds, hearts,
// spades within each rank: rank card / 4 + 1, suit card % 4 in that order.
std::array<std::vector<int>, 8> microsoftDealCards(std::uint32_t number);

}  // namespace gamescreen
