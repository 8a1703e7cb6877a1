/*
 * Clips an inclusive rectangle to the screen's half-open bounds and has a callback fill the
 * overlap.
 */
#include "platform/ScreenGrab.h"

#include <algorithm>

namespace platform {

bool captureClipped(int left, int top, int right, int bottom, int screenLeft, int screenTop, int screenRight,
                    int screenBottom, bool available, PixelView& out, const ScreenGrabber& grab) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  const int x0 = std::max(left, screenLeft);
  const int y0 = std::max(top, screenTop);
  const int x1 = std::min(right + 1, screenRight);
  const int y1 = std::min(bottom + 1, screenBottom);
  const bool coversAll = x0 == left && y0 == top && x1 == right + 1 && y1 == bottom + 1;
  if (!coversAll || out.width() != width || out.height() != height) out.reset(width, height);
  if (!available || out.empty()) return false;
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of the screen in it: all black
  // For left -10 and right 89 on a screen starting at 0, the view is 100 wide and 90 columns are
  // grabbed to outX 10.
  if (grab(x0, y0, x1 - x0, y1 - y0, out, x0 - left, y0 - top)) return true;
  // Wipes whatever a failed grab had already written.
  out.fill(0);
  return false;
}

}  // namespace platform
