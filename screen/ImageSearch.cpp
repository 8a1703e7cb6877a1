/*
 * Finds where a template picture lies inside a captured region. The find functions load the
 * template by number, the search functions capture the region and shift the answer back to the
 * caller's coordinates, and the match functions compare two given pictures; each route leads to
 * scan, with an allowance of 0 for the exact forms. scan takes the shared colourTolerance as it
 * stands when it starts. It offers the work to laneScan first and runs its own position loop when
 * that declines.
 */
#include "screen/ImageSearch.h"

#include <cstdint>
#include <cstdlib>

#include "screen/Capture.h"
#include "screen/LaneScan.h"

namespace screen {

int colourTolerance = 0;

namespace {

// |a - b| <= tolerance on all three channels, as one unsigned range test each:
// a - b + tolerance must lie in [0, 2 * tolerance]. The tolerance is not negative.
inline bool channelsClose(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
  // With tolerance 10 the limit is 20: a difference of -10 becomes 0 and +10 becomes 20, both
  // accepted, while -11 becomes -1, which wraps to a huge unsigned value and fails.
  const auto limit = static_cast<unsigned>(2 * tolerance);
  const auto d0 = static_cast<unsigned>(a[0] - b[0] + tolerance);
  const auto d1 = static_cast<unsigned>(a[1] - b[1] + tolerance);
  const auto d2 = static_cast<unsigned>(a[2] - b[2] + tolerance);
  return (d0 <= limit) & (d1 <= limit) & (d2 <= limit);
}

// Number of mismatching pixels of the template placed at (px, py), counting stops
// once it exceeds `allowance`.
int mismatches(const platform::PixelView& region, const platform::PixelView& templ, int px, int py,
               int allowance, int tolerance) {
  int failed = 0;
  const int w = templ.width();
  for (int j = 0; j < templ.height(); ++j) {
    const std::uint8_t* t = templ.row(j);
    // Pixels are three bytes wide, so this lines up region pixel (px, py + j) with the first pixel
    // of template row j.
    const std::uint8_t* r = region.row(py + j) + 3 * static_cast<std::size_t>(px);
    for (int i = 0; i < w; ++i, t += 3, r += 3) {
      // The count rises only for a pixel that fails, because && skips the increment otherwise.
      // With an allowance of 0 the first bad pixel ends the comparison.
      if (!channelsClose(t, r, tolerance) && ++failed > allowance) return failed;
    }
  }
  return failed;
}

// The shared scan: first position in row order with at most `allowance` mismatches,
// sixteen positions at a time where the lane scan can, one by one otherwise.
bool scan(const platform::PixelView& region, const platform::PixelView& templ, Point& out,
          int allowance) {
  const int w = templ.width();
  const int h = templ.height();
  // laneScan relies on these conditions, and they also keep the position limits in the loops below
  // from going negative.
  if (templ.empty() || region.empty() || w > region.width() || h > region.height()) return false;
  const int tolerance = colourTolerance;
  if (tolerance < 0) {
    // No pixel can be within a negative tolerance: every pixel fails everywhere.
    if (w * h > allowance) return false;
    // Each position has the same w * h mismatches, so if the allowance covers them the first
    // position, the top-left corner, is the answer.
    out = Point{w / 2, h / 2};
    return true;
  }
  bool handled = false;
  Point corner;
  const bool found = laneScan(region, templ, allowance, tolerance, corner, handled);
  // `handled` tells "searched, no match" from "not searched". Without it a plain false would start
  // the slow loop again after a complete search.
  if (handled) {
    if (found) out = Point{corner.x + w / 2, corner.y + h / 2};
    return found;
  }
  // The last position is included, so a template exactly as large as the region is tried once, at
  // (0, 0).
  for (int py = 0; py <= region.height() - h; ++py) {
    for (int px = 0; px <= region.width() - w; ++px) {
      if (mismatches(region, templ, px, py, allowance, tolerance) <= allowance) {
        out = Point{px + w / 2, py + h / 2};
        return true;
      }
    }
  }
  return false;
}

bool searchWith(platform::Desktop& desktop, platform::WindowId w, const platform::PixelView& templ,
                Point& out, int left, int top, int right, int bottom, int allowancePercentage) {
  platform::PixelView region;
  captureRegion(desktop, w, left, top, right, bottom, region);
  Point found;
  if (!matchTemplateTolerant(region, templ, found, allowancePercentage)) return false;
  // The match is in region pixels, whose (0, 0) is the caller's (left, top): with left 300, a
  // match at x 12 is returned as 312.
  out = Point{found.x + left, found.y + top};
  return true;
}

}  // namespace

int mismatchAllowance(int percentage, int templateWidth, int templateHeight) {
  const float fraction = static_cast<float>(percentage) / 100.0f;
  // The cast drops the fraction: 10 percent of a 5 by 5 template is 2.5 and allows 2 pixels, while
  // 3 percent is 0.75 and allows none, the same as an exact search.
  return static_cast<int>(fraction * static_cast<float>(templateWidth * templateHeight));
}

bool matchTemplate(const platform::PixelView& region, const platform::PixelView& templ, Point& out) {
  return scan(region, templ, out, 0);
}

bool matchTemplateTolerant(const platform::PixelView& region, const platform::PixelView& templ,
                           Point& out, int percentage) {
  return scan(region, templ, out, mismatchAllowance(percentage, templ.width(), templ.height()));
}

bool searchRegion(platform::Desktop& desktop, platform::WindowId w, const platform::PixelView& templ,
                  Point& out, int left, int top, int right, int bottom) {
  return searchWith(desktop, w, templ, out, left, top, right, bottom, 0);
}

bool searchRegionTolerant(platform::Desktop& desktop, platform::WindowId w,
                          const platform::PixelView& templ, Point& out, int left, int top,
                          int right, int bottom, int percentage) {
  return searchWith(desktop, w, templ, out, left, top, right, bottom, percentage);
}

bool findTemplate(platform::Desktop& desktop, platform::WindowId w, int templateId, Point& out,
                  int left, int top, int right, int bottom) {
  platform::PixelView templ;
  // Leaving here avoids capturing the region when there is no template to look for, and `out`
  // keeps its value.
  if (!loadTemplateBitmap(templateId, templ)) return false;
  return searchRegion(desktop, w, templ, out, left, top, right, bottom);
}

bool findTemplateTolerant(platform::Desktop& desktop, platform::WindowId w, int templateId,
                          Point& out, int left, int top, int right, int bottom, int percentage) {
  platform::PixelView templ;
  if (!loadTemplateBitmap(templateId, templ)) return false;
  return searchRegionTolerant(desktop, w, templ, out, left, top, right, bottom, percentage);
}

}  // namespace screen
