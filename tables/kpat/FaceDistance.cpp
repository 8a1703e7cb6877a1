#include "tables/kpat/FaceDistance.h"

#include <algorithm>

namespace kpat {

namespace {

// A colour sample differs from the template's when it is this far off: ink against
// face, not the smoothing at the edges of strokes, which renderers draw differently.
constexpr int kInkStep = 40;

}  // namespace

long differingSamples(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  // Counted in an int and a plain loop, which the compiler vectorises.
  int differing = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint8_t d = a[k] > b[k] ? a[k] - b[k] : b[k] - a[k];
    differing += d > kInkStep;
  }
  return differing;
}

long differingSamples(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* covered, std::size_t n) {
  int differing = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint8_t d = a[k] > b[k] ? a[k] - b[k] : b[k] - a[k];
    differing += (d > kInkStep) & covered[k];
  }
  return differing;
}

long coveredSamples(const std::uint8_t* covered, std::size_t n) {
  int count = 0;
  for (std::size_t k = 0; k < n; ++k) count += covered[k];
  return count;
}

int perTenThousand(long differing, long all) {
  return all == 0 ? kNoDistance : static_cast<int>(10000 * differing / all);
}

int faceDistance(const platform::PixelView& picture, int left, int top, int visible, const platform::PixelView& face,
                 int inset, int stopAbove, const FaceMask* covered) {
  const int bottom = std::min(visible - 1, face.height() - inset);
  const int from = std::max(inset, -left), to = std::min(face.width() - inset, picture.width() - left);
  if (to <= from) return kNoDistance;
  const int firstRow = std::max(inset, -top), endRow = std::min(bottom, picture.height() - top);
  if (endRow <= firstRow) return kNoDistance;
  const std::size_t rowSamples = 3 * static_cast<std::size_t>(to - from);
  if (covered && (covered->width != face.width() || covered->height != face.height())) return kNoDistance;
  long all = static_cast<long>(rowSamples) * (endRow - firstRow);
  if (covered) {
    all = 0;
    for (int y = firstRow; y < endRow; ++y) all += coveredSamples(covered->row(y) + 3 * from, rowSamples);
    if (all == 0) return kNoDistance;
  }
  // Above this many differing samples the distance exceeds stopAbove.
  const long enough = stopAbove >= kNoDistance ? all : static_cast<long>(stopAbove) * all / 10000 + 1;
  long differing = 0;
  for (int y = firstRow; y < endRow; ++y) {
    const std::uint8_t* seen = picture.row(top + y) + 3 * (left + from);
    const std::uint8_t* drawn = face.row(y) + 3 * from;
    differing += covered ? differingSamples(seen, drawn, covered->row(y) + 3 * from, rowSamples)
                         : differingSamples(seen, drawn, rowSamples);
    if (differing > enough) return std::max(stopAbove + 1, perTenThousand(differing, all));
  }
  return perTenThousand(differing, all);
}

}  // namespace kpat
