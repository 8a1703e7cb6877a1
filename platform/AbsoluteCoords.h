#pragma once
// Conversion between screen pixels and the normalised absolute coordinates that
// Desktop::sendAbsoluteMouseMove takes (0..65535 across the primary screen).

namespace platform {

// Normalised coordinate of `pixel` on an axis `extent` pixels long: 65535 / (extent - 1)
// times the pixel, truncated. Pixel 0 gives 0 and pixel extent - 1 gives 65535.
int pixelToNormalised(int pixel, int extent);
// The pixel a normalised coordinate stands for, rounded to the nearest one, so that
// normalisedToPixel(pixelToNormalised(p, e), e) == p. Not clamped to the screen.
int normalisedToPixel(int normalised, int extent);

}  // namespace platform
