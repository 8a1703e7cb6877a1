#pragma once
// Colour counts, the colour probe and two-colour thresholding on pixel views.
// A pixel passes the colour test with tolerance t against colour c when each of
// its blue, green and red values lies within [channel of c - t, channel of c + t].

#include "platform/Desktop.h"
#include "platform/PixelView.h"
#include "screen/Geometry.h"

namespace screen {

enum class ScanDirection { FromTop, FromBottom };

// Pixels of the whole view that pass the colour test.
int countColourPixels(const platform::PixelView& bitmap, platform::Colour colour, int tolerance);
// countColourPixels of the inclusive rectangle taken with captureRegion.
int countColourInRegion(platform::Desktop& desktop, platform::WindowId w, platform::Colour colour,
                        int left, int top, int right, int bottom, int tolerance);
// First pixel passing the test with colourTolerance in [left, right) x [top, bottom)
// (right and bottom exclusive, clamped to the view's size), scanning rows in the
// given direction and each row from left to right. When left or top lies at or
// beyond the view's edge: false and `out` untouched. Otherwise `out` is set to the
// pixel found, or (-1, -1) when none passes.
bool findColourPixel(const platform::PixelView& bitmap, platform::Colour colour, Point& out,
                     int left, int top, int right, int bottom, ScanDirection direction);
// `result` becomes a copy of `source` in which every pixel passing the test against
// `a` is exactly `a` and every other pixel exactly `b`. True when any pixel passed.
// `result` may be the same view as `source`.
bool thresholdTwoColours(const platform::PixelView& source, platform::Colour a, platform::Colour b,
                         platform::PixelView& result, int tolerance);

}  // namespace screen
