#pragma once
// Template search: the first position, row by row from the top and left to right
// within a row, where the template matches within colourTolerance per channel
// (tolerant forms: with at most a percentage of mismatching pixels). The answer is
// the match's centre (x + w / 2, y + h / 2); a failed search leaves `out` unchanged.

#include "platform/Desktop.h"
#include "platform/PixelView.h"
#include "screen/Geometry.h"

namespace screen {

// Largest per-channel difference that still counts as equal (program-wide, 0 at
// start). Callers set it before their searches and set 0 again afterwards.
extern int colourTolerance;

// Searches the template with that resource number in the inclusive rectangle of
// the window (see captureRegion); the result is in the rectangle's coordinates.
bool findTemplate(platform::Desktop& desktop, platform::WindowId w, int templateId, Point& out,
                  int left, int top, int right, int bottom);
bool findTemplateTolerant(platform::Desktop& desktop, platform::WindowId w, int templateId,
                          Point& out, int left, int top, int right, int bottom, int percentage);
// The same with an already loaded template.
bool searchRegion(platform::Desktop& desktop, platform::WindowId w,
                  const platform::PixelView& templ, Point& out, int left, int top, int right,
                  int bottom);
bool searchRegionTolerant(platform::Desktop& desktop, platform::WindowId w,
                          const platform::PixelView& templ, Point& out, int left, int top,
                          int right, int bottom, int percentage);

// Match in the region's own pixel coordinates.
bool matchTemplate(const platform::PixelView& region, const platform::PixelView& templ, Point& out);
// Accepts a position with at most n mismatching pixels, n = (int)(percentage / 100.0f
// * (float)(w * h)) in single precision.
bool matchTemplateTolerant(const platform::PixelView& region, const platform::PixelView& templ,
                           Point& out, int percentage);
// The allowance n above.
int mismatchAllowance(int percentage, int templateWidth, int templateHeight);

}  // namespace screen
