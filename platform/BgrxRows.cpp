/*
 * Drops the unused fourth byte of each pixel while copying rows into a pixel view. The first call
 * picks a row converter, byte shuffles where the processor has SSSE3 and plain word packing
 * elsewhere, and later calls reuse it. The shuffling converter hands its leftover pixels to the
 * word one.
 */
#include "platform/BgrxRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MIVEX_HAVE_SSSE3_ROWS 1
#endif

namespace platform {

namespace {

// Goes through memcpy because a row pointer need not be aligned for 32-bit access.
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
    // On a little-endian machine the low byte comes first in memory, so this word is B0 G0 R0 B1;
    // the next two are G1 R1 B2 G2 and R2 B3 G3 R3.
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
  // An index of -1 writes a zero byte, so each register holds 12 packed bytes below 4 zero ones
  // and can be joined by OR.
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  for (; x + 16 <= width; x += 16, src += 64, dst += 48) {
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), pack);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16)), pack);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32)), pack);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 48)), pack);
    // Twelve bytes of a plus the first 4 of b; next come b's other 8 with 8 of c, then c's last 4
    // with all 12 of d.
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

void copyBgrxRows(const std::uint8_t* src, std::size_t srcStride, int width, int height, PixelView& out, int outX,
                  int outY) {
  static const RowConverter convertRow = bgrxRowConverter();
  for (int y = 0; y < height; ++y, src += srcStride) {
    // Only the row and its first column are tested here; src still advances past a skipped row.
    if (!out.contains(outX, outY + y)) continue;
    convertRow(src, out.row(outY + y) + 3 * static_cast<std::size_t>(outX), width);
  }
}

}  // namespace platform
