#pragma once
// Four-byte screen pixels (blue, green, red, unused: the usual true-colour layout of
// a little-endian X server, and of a 32-bit Windows DIB section) to the three-byte
// BGR rows of a pixel view. Free of window-system types, so that the desktops share
// it and it can be measured on its own.

#include <cstddef>
#include <cstdint>

#include "platform/PixelView.h"

namespace platform {

// Converts `height` rows of `width` BGRX pixels, `srcStride` bytes apart, into
// `out` with the first pixel at (outX, outY); rows outside `out` are left out and
// each row must fit `out` in width.
void copyBgrxRows(const std::uint8_t* src, std::size_t srcStride, int width, int height, PixelView& out, int outX,
                  int outY);

}  // namespace platform
