#pragma once
// Drawing a pixel view into a Win32 device context. Internal to platform/win32.

#include <windows.h>

#include "platform/PixelView.h"

namespace platform::win32 {

// Draws `view` with its top-left pixel at (x, y) of `dc`, pixel for pixel.
void paintView(HDC dc, const PixelView& view, int x, int y);

}  // namespace platform::win32
