#include "platform/x11/X11ImageConvert.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdint>

#include "platform/BgrxRows.h"

namespace platform::x11 {

namespace {

int lowestBit(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1UL) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// True for the usual true-colour layout: four bytes a pixel, blue first in memory.
bool isBgrx(const XImage& image) {
  return std::endian::native == std::endian::little && image.bits_per_pixel == 32 &&
         image.byte_order == LSBFirst && image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
         image.blue_mask == 0xFF;
}

}  // namespace

void copyImage(const XImage& image, PixelView& out, int outX, int outY) {
  if (isBgrx(image)) {
    copyBgrxRows(reinterpret_cast<const std::uint8_t*>(image.data), static_cast<std::size_t>(image.bytes_per_line),
                 image.width, image.height, out, outX, outY);
    return;
  }
  const int rs = lowestBit(image.red_mask);
  const int gs = lowestBit(image.green_mask);
  const int bs = lowestBit(image.blue_mask);
  const unsigned long rmax = image.red_mask >> rs;
  const unsigned long gmax = image.green_mask >> gs;
  const unsigned long bmax = image.blue_mask >> bs;
  const auto scale = [](unsigned long v, unsigned long max) {
    return static_cast<std::uint8_t>(max == 0 ? 0 : (v * 255 + max / 2) / max);
  };
  // XGetPixel takes a non-const image but only reads it.
  XImage* readable = const_cast<XImage*>(&image);
  for (int y = 0; y < image.height; ++y) {
    if (!out.contains(outX, outY + y)) continue;
    std::uint8_t* dst = out.row(outY + y) + 3 * static_cast<std::size_t>(outX);
    for (int x = 0; x < image.width; ++x, dst += 3) {
      const unsigned long p = XGetPixel(readable, x, y);
      dst[0] = scale((p & image.blue_mask) >> bs, bmax);
      dst[1] = scale((p & image.green_mask) >> gs, gmax);
      dst[2] = scale((p & image.red_mask) >> rs, rmax);
    }
  }
}

}  // namespace platform::x11
