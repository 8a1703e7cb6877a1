#pragma once
// The part of a screen capture that every desktop does alike: the asked rectangle
// clipped to the screen, a reused view written over only where the grab covers it,
// and black for anything off the screen.

#include <functional>

#include "platform/PixelView.h"

namespace platform {

// Grabs the screen's pixels of x, y, width, height into `out` with the first pixel
// at (outX, outY); false when the grab failed.
using ScreenGrabber = std::function<bool(int x, int y, int width, int height, PixelView& out, int outX, int outY)>;

// Fills `out` with the screen from (left, top) to (right, bottom), inclusive, where
// the screen spans screenLeft..screenRight and screenTop..screenBottom (exclusive
// ends). A view of the right size that the grab covers wholly is written over as it
// is (a watch loop takes the same snapshot again and again); anything else starts
// black. False, with `out` black, when the desktop is not `available` or the grab
// fails.
bool captureClipped(int left, int top, int right, int bottom, int screenLeft, int screenTop, int screenRight,
                    int screenBottom, bool available, PixelView& out, const ScreenGrabber& grab);

}  // namespace platform
