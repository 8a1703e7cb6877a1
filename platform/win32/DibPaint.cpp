#include "platform/win32/DibPaint.h"

namespace platform::win32 {

void paintView(HDC dc, const PixelView& view, int x, int y) {
  if (view.width() <= 0 || view.height() <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = view.width();
  info.bmiHeader.biHeight = -view.height();  // top-down, as the view stores its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;  // the view's rows: BGR, padded to four bytes
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(view.width()), static_cast<DWORD>(view.height()), 0, 0, 0,
                    static_cast<UINT>(view.height()), view.row(0), &info, DIB_RGB_COLORS);
}

}  // namespace platform::win32
