/*
 * Tests pixels against a colour with a tolerance on each channel, in order to count them, find the
 * first one or repaint a picture in two colours. The three jobs share ColourRange, which is built
 * once before the pixel loop. findColourPixel takes its tolerance from the shared colourTolerance,
 * while the counting and thresholding functions are given theirs as a parameter.
 */
#include "screen/PixelOps.h"

#include <algorithm>
#include <cstdint>

#include "screen/Capture.h"
#include "screen/ImageSearch.h"

namespace screen {

namespace {

// The colour test as byte bounds, so pixel loops compare bytes directly.
struct ColourRange {
  // The bounds are int because they may leave the byte range: channel 250 with tolerance 10 gives
  // 240 to 260, which accepts bytes 240 to 255 without any clamping. A negative tolerance puts lo
  // above hi, so no pixel passes.
  int lo[3];
  int hi[3];
  ColourRange(platform::Colour c, int tolerance) {
    // Blue, green, red is the byte order of a pixel in the view; passes relies on the indexes
    // matching.
    const int channels[3] = {platform::blueOf(c), platform::greenOf(c), platform::redOf(c)};
    for (int i = 0; i < 3; ++i) {
      lo[i] = channels[i] - tolerance;
      hi[i] = channels[i] + tolerance;
    }
  }
  bool passes(const std::uint8_t* p) const {
    return p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1] && p[2] >= lo[2] &&
           p[2] <= hi[2];
  }
};

constexpr std::uint8_t kBlack[3] = {0, 0, 0};

}  // namespace

int countColourPixels(const platform::PixelView& bitmap, platform::Colour colour, int tolerance) {
  const ColourRange range(colour, tolerance);
  int count = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) count += range.passes(p) ? 1 : 0;
  }
  return count;
}

int countColourInRegion(platform::Desktop& desktop, platform::WindowId w, platform::Colour colour,
                        int left, int top, int right, int bottom, int tolerance) {
  platform::PixelView region;
  // Parts of the rectangle outside the source read as black, so they are counted too when black
  // lies within the tolerance of the colour.
  captureRegion(desktop, w, left, top, right, bottom, region);
  return countColourPixels(region, colour, tolerance);
}

bool findColourPixel(const platform::PixelView& bitmap, platform::Colour colour, Point& out,
                     int left, int top, int right, int bottom, ScanDirection direction) {
  const int w = bitmap.width();
  const int h = bitmap.height();
  left = std::min(left, w);
  right = std::min(right, w);
  top = std::min(top, h);
  bottom = std::min(bottom, h);
  // After the clamping above, equality means that left or top was at or beyond the edge. This test
  // has to stay ahead of the write to `out`, which must be untouched in this case.
  if (left == w || top == h) return false;
  out = Point{-1, -1};
  // An empty or reversed rectangle counts as a search that found nothing, so `out` is already (-1,
  // -1) here.
  if (left >= right || top >= bottom) return false;
  const ColourRange range(colour, colourTolerance);
  const bool down = direction == ScanDirection::FromTop;
  // One loop serves both directions: with top 10 and bottom 13 it visits rows 10, 11, 12 from the
  // top, or 12, 11, 10 from the bottom.
  for (int y = down ? top : bottom - 1; down ? y < bottom : y >= top; y += down ? 1 : -1) {
    for (int x = left; x < right; ++x) {
      // Negative coordinates lie outside the view, which reads as black.
      const std::uint8_t* p = bitmap.contains(x, y) ? bitmap.row(y) + 3 * static_cast<std::size_t>(x) : kBlack;
      if (range.passes(p)) {
        out = Point{x, y};
        return true;
      }
    }
  }
  return false;
}

bool thresholdTwoColours(const platform::PixelView& source, platform::Colour a, platform::Colour b,
                         platform::PixelView& result, int tolerance) {
  const ColourRange range(a, tolerance);
  platform::PixelView view = source;
  const std::uint8_t colourA[3] = {static_cast<std::uint8_t>(platform::blueOf(a)),
                                   static_cast<std::uint8_t>(platform::greenOf(a)),
                                   static_cast<std::uint8_t>(platform::redOf(a))};
  const std::uint8_t colourB[3] = {static_cast<std::uint8_t>(platform::blueOf(b)),
                                   static_cast<std::uint8_t>(platform::greenOf(b)),
                                   static_cast<std::uint8_t>(platform::redOf(b))};
  int count = 0;
  for (int y = 0; y < view.height(); ++y) {
    std::uint8_t* p = view.row(y);
    for (int x = 0; x < view.width(); ++x, p += 3) {
      // The test must come before the writes below, which replace the very bytes it reads.
      const bool pass = range.passes(p);
      count += pass ? 1 : 0;
      const std::uint8_t* c = pass ? colourA : colourB;
      p[0] = c[0];
      p[1] = c[1];
      p[2] = c[2];
    }
  }
  // `result` is assigned after the loops, so `source` keeps its pixels while they run even when
  // both are the same view.
  result = std::move(view);
  return count > 0;
}

}  // namespace screen
