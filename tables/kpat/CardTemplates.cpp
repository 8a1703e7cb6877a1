#include "tables/kpat/CardTemplates.h"

#include <algorithm>

namespace kpat {

namespace {

// Sample positions from `inset` to size - 1 - inset, about `spacing` apart.
std::vector<int> spread(int size, int inset, double spacing) {
  std::vector<int> out;
  for (double p = inset; p <= size - 1 - inset; p += spacing) out.push_back(static_cast<int>(p));
  return out;
}

// Whether some card leaves more than CardTemplates::kClearShare of its face within
// `inset` clear.
bool someCardLeavesClearParts(const std::array<FaceMask, kCards>& covered, int inset) {
  for (const FaceMask& m : covered) {
    long clear = 0, all = 0;
    for (int y = inset; y < m.height - inset; ++y)
      for (int x = inset; x < m.width - inset; ++x, ++all) clear += !m.covers(x, y);
    if (clear > CardTemplates::kClearShare * all) return true;
  }
  return false;
}

}  // namespace

bool CardTemplates::set(const std::array<platform::PixelView, kCards>& faces, int tableWidth,
                        const std::array<FaceMask, kCards>* covered) {
  const int w = faces[0].width(), h = faces[0].height();
  if (w < 16 || h < 16) return false;
  for (const auto& f : faces)
    if (f.width() != w || f.height() != h) return false;
  if (covered)
    for (const FaceMask& m : *covered)
      if (m.width != w || m.height != h) return false;
  width_ = w;
  height_ = h;
  tableWidth_ = tableWidth > 0 ? tableWidth : w;
  // Rounded corners and anti-aliased borders differ most between renderers: stay
  // clear of them. The grid only has to bring the right card among the few nearest;
  // the reader looks at those pixel by pixel.
  const int inset = std::max(2, w / 24);
  inset_ = inset;
  faces_ = faces;
  xs_ = spread(w, inset, std::max(1.0, (w - 2.0 * inset) / 24));
  ys_ = spread(h, inset, std::max(1.0, h / 48.0));
  samples_.assign(kCards * cardStride(), 0);
  for (int c = 0; c < kCards; ++c) {
    std::uint8_t* out = samples_.data() + c * cardStride();
    for (int y : ys_) {
      const std::uint8_t* row = faces[c].row(y);
      for (int x : xs_) {
        std::copy_n(row + 3 * x, 3, out);
        out += 3;
      }
    }
  }
  covered_.clear();
  sampleCovered_.clear();
  if (covered && someCardLeavesClearParts(*covered, inset)) {
    covered_.assign(covered->begin(), covered->end());
    sampleCovered_.assign(kCards * cardStride(), 0);
    for (int c = 0; c < kCards; ++c) {
      std::uint8_t* out = sampleCovered_.data() + c * cardStride();
      for (int y : ys_)
        for (int x : xs_) {
          std::copy_n(covered_[c].row(y) + 3 * x, 3, out);
          out += 3;
        }
    }
  }
  blocks_.assign(kCards * blockStride(), 0);
  for (int c = 0; c < kCards; ++c)
    kpat::blockMeans(faces[c], 0, 0, blockColumns(), blockRows(), blocks_.data() + c * blockStride());
  return true;
}

void blockMeans(const platform::PixelView& picture, int left, int top, int columns, int rows, std::uint8_t* out) {
  constexpr int k = CardTemplates::kBlock;
  // Each row of blocks: its pixel rows added up byte by byte, then k pixels at a time.
  std::vector<std::uint16_t> strip(static_cast<std::size_t>(columns) * k * 3);
  for (int r = 0; r < rows; ++r) {
    std::fill(strip.begin(), strip.end(), 0);
    for (int y = 0; y < k; ++y) {
      const std::uint8_t* bytes = picture.row(top + r * k + y) + 3 * left;
      for (std::size_t i = 0; i < strip.size(); ++i) strip[i] += bytes[i];
    }
    std::uint8_t* means = out + static_cast<std::size_t>(r) * columns * 3;
    for (int block = 0; block < columns; ++block)
      for (int ch = 0; ch < 3; ++ch) {
        int sum = 0;
        for (int x = 0; x < k; ++x) sum += strip[3 * (block * k + x) + ch];
        means[3 * block + ch] = static_cast<std::uint8_t>(sum / (k * k));
      }
  }
}

}  // namespace kpat
