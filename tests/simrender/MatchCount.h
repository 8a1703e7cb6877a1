#pragma once
// Counts every place where a template matches a page under the reader's rule:
// a position matches when at most n of its pixels differ from the template by
// more than the tolerance in some channel, n = (int)(percentage / 100.0f * (float)(w * h)).

#include <cstdlib>
#include <vector>

#include "platform/PixelView.h"

namespace simrender_test {

struct MatchPlace {
  int x, y;  // centre: top-left + (w / 2, h / 2)
};

inline std::vector<MatchPlace> allMatches(const platform::PixelView& page, const platform::PixelView& templ,
                                          int tolerance, int percentage) {
  std::vector<MatchPlace> found;
  const int w = templ.width(), h = templ.height();
  const int allowed = static_cast<int>(percentage / 100.0f * static_cast<float>(w * h));
  for (int py = 0; py + h <= page.height(); ++py)
    for (int px = 0; px + w <= page.width(); ++px) {
      int misses = 0;
      for (int j = 0; j < h && misses <= allowed; ++j) {
        const std::uint8_t* t = templ.row(j);
        const std::uint8_t* p = page.row(py + j) + 3 * px;
        for (int i = 0; i < 3 * w; i += 3)
          if (std::abs(t[i] - p[i]) > tolerance || std::abs(t[i + 1] - p[i + 1]) > tolerance ||
              std::abs(t[i + 2] - p[i + 2]) > tolerance)
            if (++misses > allowed) break;
      }
      if (misses <= allowed) found.push_back({px + w / 2, py + h / 2});
    }
  return found;
}

}  // namespace simrender_test
