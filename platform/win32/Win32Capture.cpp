/*
 * Copies a rectangle of the screen into a caller's PixelView through a bitmap whose pixels the
 * program can read directly. A grab borrows the screen's device context, makes sure that Impl
 * holds a memory context of the right size, blits into it and passes the raw rows to copyBgrxRows.
 * A change of size replaces the context and the bitmap together.
 */
#include "platform/win32/Win32Capture.h"

#include <windows.h>

#include <cstdint>

#include "platform/BgrxRows.h"

namespace platform::win32 {

struct ScreenGrabber::Impl {
  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  void* bits = nullptr;
  int width = 0;
  int height = 0;

  ~Impl() { release(); }

  void release() {
    // The context gets its first bitmap back before anything is deleted, because DeleteObject
    // fails on a bitmap that is still selected. Null members are skipped, so this also clears a
    // half-built state and may run twice.
    if (memory != nullptr && previous != nullptr) SelectObject(memory, previous);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    memory = nullptr;
    bitmap = nullptr;
    previous = nullptr;
    bits = nullptr;
    width = height = 0;
  }

  // A DIB section of the size asked for, selected into a memory DC.
  bool prepare(HDC screen, int w, int h) {
    if (memory != nullptr && width == w && height == h) return true;
    release();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // negative: top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    memory = CreateCompatibleDC(screen);
    if (memory == nullptr) return false;
    bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
      release();
      return false;
    }
    previous = SelectObject(memory, bitmap);
    width = w;
    height = h;
    return true;
  }
};

ScreenGrabber::ScreenGrabber() : impl_(std::make_unique<Impl>()) {}

ScreenGrabber::~ScreenGrabber() = default;

bool ScreenGrabber::grab(int x, int y, int width, int height, PixelView& out, int outX, int outY) {
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  bool ok = impl_->prepare(screen, width, height);
  // CAPTUREBLT takes layered (translucent) windows too, as the user sees them.
  ok = ok && BitBlt(impl_->memory, 0, 0, width, height, screen, x, y, SRCCOPY | CAPTUREBLT) != 0;
  ReleaseDC(nullptr, screen);
  if (!ok) return false;
  GdiFlush();  // the DIB's bits are read directly: GDI must have finished writing them
  // Four bytes a pixel leave no padding: a width of 101 gives rows of 404 bytes, already the
  // multiple of four that a DIB row needs.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  copyBgrxRows(static_cast<const std::uint8_t*>(impl_->bits), stride, width, height, out, outX, outY);
  return true;
}

}  // namespace platform::win32
