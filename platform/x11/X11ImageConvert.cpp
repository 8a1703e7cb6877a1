#include "platform/x11/X11ImageConvert.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MIVEX_HAVE_SSSE3_ROWS 1
#endif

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

std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// One row of BGRX pixels to BGR: four pixels become three 32-bit words, so the
// row needs no per-pixel calls or byte stores.
void bgrxRowToBgr(const std::uint8_t* src, std::uint8_t* dst, int width) {
  int x = 0;
  for (; x + 4 <= width; x += 4, src += 16, dst += 12) {
    const std::uint32_t p0 = load32(src);
    const std::uint32_t p1 = load32(src + 4);
    const std::uint32_t p2 = load32(src + 8);
    const std::uint32_t p3 = load32(src + 12);
    store32(dst, (p0 & 0xFFFFFFu) | (p1 << 24));
    store32(dst + 4, ((p1 >> 8) & 0xFFFFu) | (p2 << 16));
    store32(dst + 8, ((p2 >> 16) & 0xFFu) | (p3 << 8));
  }
  for (; x < width; ++x, src += 4, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

#if defined(MIVEX_HAVE_SSSE3_ROWS)
// The same with byte shuffles: sixteen pixels, four loads and three stores.
__attribute__((target("ssse3"))) void bgrxRowToBgrShuffled(const std::uint8_t* src, std::uint8_t* dst,
                                                           int width) {
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  for (; x + 16 <= width; x += 16, src += 64, dst += 48) {
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), pack);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16)), pack);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32)), pack);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 48)), pack);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 32), _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  bgrxRowToBgr(src, dst, width - x);
}
#endif

using RowConverter = void (*)(const std::uint8_t*, std::uint8_t*, int);

RowConverter bgrxRowConverter() {
#if defined(MIVEX_HAVE_SSSE3_ROWS)
  if (__builtin_cpu_supports("ssse3")) return bgrxRowToBgrShuffled;
#endif
  return bgrxRowToBgr;
}

}  // namespace

void copyImage(const XImage& image, PixelView& out, int outX, int outY) {
  const bool fast = isBgrx(image);
  static const RowConverter convertRow = bgrxRowConverter();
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
    if (fast) {
      const auto* src = reinterpret_cast<const std::uint8_t*>(image.data) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(image.bytes_per_line);
      convertRow(src, dst, image.width);
      continue;
    }
    for (int x = 0; x < image.width; ++x, dst += 3) {
      const unsigned long p = XGetPixel(readable, x, y);
      dst[0] = scale((p & image.blue_mask) >> bs, bmax);
      dst[1] = scale((p & image.green_mask) >> gs, gmax);
      dst[2] = scale((p & image.red_mask) >> rs, rmax);
    }
  }
}

}  // namespace platform::x11
