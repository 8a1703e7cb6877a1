#pragma once
// Made-up card faces for reader tests that need no game: white, a border, and a row of
// six striped blocks, black or magenta, that spells the card's index (CardIndex.h) in
// bits. Each mark is a row of one pixel with a white row between two, so a face read a
// row off matches no card.

#include "platform/PixelView.h"

namespace kpattest {

constexpr int kMadeUpWidth = 89;
constexpr int kMadeUpHeight = 126;

// The face of card `bits` (usually its index) with a border of `border`.
platform::PixelView madeUpFace(int bits, platform::Colour border = platform::makeColour(0, 0, 0));

}  // namespace kpattest
