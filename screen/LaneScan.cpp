#include "screen/LaneScan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen {

#if defined(__SSE2__)

namespace {

constexpr int kLanes = 16;

// The region as three planes (blue, green, red), each row padded by kLanes bytes so
// that a load of sixteen positions near the right edge stays inside.
struct Planes {
  int width = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> bytes;

  explicit Planes(const platform::PixelView& v)
      : width(v.width()), stride(static_cast<std::size_t>(v.width()) + kLanes),
        bytes(3 * stride * static_cast<std::size_t>(v.height()), 0) {
    for (int y = 0; y < v.height(); ++y) {
      const std::uint8_t* src = v.row(y);
      std::uint8_t* b = plane(0, y);
      std::uint8_t* g = plane(1, y);
      std::uint8_t* r = plane(2, y);
      for (int x = 0; x < width; ++x, src += 3) {
        b[x] = src[0];
        g[x] = src[1];
        r[x] = src[2];
      }
    }
  }
  // Row y of channel c; the three channels of a row lie next to each other.
  std::uint8_t* plane(int c, int y) {
    return bytes.data() + (3 * static_cast<std::size_t>(y) + static_cast<std::size_t>(c)) * stride;
  }
};

// One template channel value in every lane (a struct, so that a vector can hold it).
struct Spread {
  __m128i lanes;
};

inline __m128i load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bytes by which |a - b| exceeds the tolerance (0 where within it).
inline __m128i excess(__m128i a, __m128i b, __m128i tolerance) {
  const __m128i distance = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
  return _mm_subs_epu8(distance, tolerance);
}

}  // namespace

bool laneScan(const platform::PixelView& region, const platform::PixelView& templ, int allowance,
              int tolerance, Point& out, bool& handled) {
  handled = allowance < 255;
  if (!handled) return false;
  const int w = templ.width();
  const int h = templ.height();
  const int positions = region.width() - w + 1;  // per row
  Planes planes(region);

  // Each template pixel's channels, spread over all lanes.
  std::vector<Spread> spread(3 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int j = 0, k = 0; j < h; ++j)
    for (int i = 0; i < w; ++i, ++k)
      for (int c = 0; c < 3; ++c) spread[3 * static_cast<std::size_t>(k) + static_cast<std::size_t>(c)].lanes =
          _mm_set1_epi8(static_cast<char>(templ.row(j)[3 * i + c]));

  const __m128i tol = _mm_set1_epi8(static_cast<char>(std::min(tolerance, 255)));
  const __m128i allowed = _mm_set1_epi8(static_cast<char>(allowance));
  const __m128i one = _mm_set1_epi8(1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i laneIndex = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // Mismatch counts saturate at 255; an allowance below 255 still tells them apart.
  const auto withinAllowance = [&](__m128i counts) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(counts, allowed), zero));
  };

  for (int py = 0; py + h <= region.height(); ++py) {
    for (int px = 0; px < positions; px += kLanes) {
      // Lanes past the last position start full, so they never match.
      const __m128i live = _mm_cmplt_epi8(laneIndex, _mm_set1_epi8(static_cast<char>(std::min(positions - px, kLanes))));
      __m128i counts = _mm_andnot_si128(live, _mm_set1_epi8(-1));
      int compared = 0;
      bool open = true;
      for (int j = 0; j < h && open; ++j) {
        const std::uint8_t* b = planes.plane(0, py + j) + px;
        const std::uint8_t* g = planes.plane(1, py + j) + px;
        const std::uint8_t* r = planes.plane(2, py + j) + px;
        const Spread* t = spread.data() + 3 * static_cast<std::size_t>(j) * static_cast<std::size_t>(w);
        for (int i = 0; i < w; ++i, t += 3) {
          const __m128i off = _mm_or_si128(_mm_or_si128(excess(load(b + i), t[0].lanes, tol), excess(load(g + i), t[1].lanes, tol)),
                                           excess(load(r + i), t[2].lanes, tol));
          counts = _mm_adds_epu8(counts, _mm_andnot_si128(_mm_cmpeq_epi8(off, zero), one));
          // Once every lane can have failed, stop as soon as all have.
          if (++compared > allowance && withinAllowance(counts) == 0) {
            open = false;
            break;
          }
        }
      }
      if (!open) continue;
      const int matches = withinAllowance(counts);
      if (matches != 0) {
        out = Point{px + __builtin_ctz(static_cast<unsigned>(matches)), py};
        return true;
      }
    }
  }
  return false;
}

#else

bool laneScan(const platform::PixelView&, const platform::PixelView&, int, int, Point&, bool& handled) {
  handled = false;
  return false;
}

#endif

}  // namespace screen
