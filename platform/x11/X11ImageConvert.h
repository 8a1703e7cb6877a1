#pragma once
// Turns an XImage of the screen's visual into the BGR bytes of a pixel view.
// Internal to platform/x11.

#include <X11/Xlib.h>

#include "platform/PixelView.h"

namespace platform::x11 {

// Copies every pixel of `image` into `out` with the image's top-left at (outX, outY);
// rows that fall outside `out` are left out, and each row must fit `out` in width.
// Colour channels of fewer than 8 bits are scaled to 0..255.
void copyImage(const XImage& image, PixelView& out, int outX, int outY);

}  // namespace platform::x11
