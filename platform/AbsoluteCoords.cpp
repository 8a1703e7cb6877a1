/*
 * Scales linearly along one axis; an extent of 1 or less yields 0, since extent - 1 would leave
 * nothing to divide by.
 */
#include "platform/AbsoluteCoords.h"

#include <cmath>

namespace platform {

namespace {
constexpr double kFullScale = 65535.0;
}

int pixelToNormalised(int pixel, int extent) {
  if (extent <= 1) return 0;
  return static_cast<int>(kFullScale / (extent - 1) * pixel);
}

int normalisedToPixel(int normalised, int extent) {
  if (extent <= 1) return 0;
  return static_cast<int>(std::lround(normalised * (extent - 1) / kFullScale));
}

}  // namespace platform
