/*
 * Turns glyph images into rows of half-open pixel intervals, reads and writes the flat run-length
 * table, and scores how far two glyphs overlap. parseGlyphSet walks one set, hands each glyph's
 * slice to glyphFromRuns and then adds the character that characterOf decodes. Pixel counts are
 * summed while rows are built, because glyphScore divides by the larger of the two.
 */
#include "gamescreen/GlyphCode.h"

#include <algorithm>

namespace gamescreen {

namespace {

// The glyph takes the width of its widest row, so rows of unequal length are accepted.
void finishRow(GlyphCode& code, std::vector<GlyphRun>&& row, int rowWidth) {
  code.width = std::max(code.width, rowWidth);
  for (const GlyphRun& run : row) code.pixelCount += run.end - run.begin;
  code.rows.push_back(std::move(row));
}

}  // namespace

GlyphCode encodeGlyph(const platform::PixelView& image, platform::Colour background) {
  return encodeGlyphPixels(image.width(), image.height(),
                           [&](int x, int y) { return image.pixel(x, y) != background; });
}

// Runs 2, 3, 1, 0 give one row with the interval [2, 5) and width 6: only every second run is
// glyph, but each moves x on.
GlyphCode glyphFromRuns(std::span<const std::int32_t> runs) {
  GlyphCode code;
  std::vector<GlyphRun> row;
  int x = 0;
  bool glyphRun = false;
  for (std::int32_t run : runs) {
    if (run == 0) {
      finishRow(code, std::move(row), x);
      row.clear();
      x = 0;
      glyphRun = false;
      continue;
    }
    if (glyphRun) row.push_back({x, x + run});
    x += run;
    glyphRun = !glyphRun;
  }
  // A last row without its closing 0 is still kept.
  if (!row.empty() || x > 0) finishRow(code, std::move(row), x);
  return code;
}

std::vector<std::int32_t> glyphToTable(const GlyphCode& glyph) {
  std::vector<std::int32_t> out;
  for (const auto& row : glyph.rows) {
    int x = 0;
    for (const GlyphRun& run : row) {
      out.push_back(run.begin - x);
      out.push_back(run.end - run.begin);
      x = run.end;
    }
    // Trailing background is written too, so a blank row of width 6 becomes 6, 0 and keeps its
    // width.
    if (glyph.width > x) out.push_back(glyph.width - x);
    out.push_back(0);
  }
  out.push_back(characterNumber(glyph.character));
  return out;
}

// '0' needs a number of its own, since its negated digit would be 0, the row end.
std::int32_t characterNumber(char c) {
  if (c == '0') return -9999;
  if (c >= '1' && c <= '9') return -(c - '0');
  return -static_cast<std::int32_t>(static_cast<unsigned char>(c));
}

char characterOf(std::int32_t number) {
  if (number == -9999) return '0';
  if (number >= -9 && number <= -1) return static_cast<char>('0' - number);
  if (number < -9 && number >= -255) return static_cast<char>(-number);
  return '.';
}

// Rows are paired from the top; surplus rows add no overlap, but their pixels still count in the
// divisor. One row [2, 5) against [3, 7) overlaps by 2 of 4 pixels and scores 50.
int glyphScore(const GlyphCode& glyph, const GlyphCode& reference) {
  const int larger = std::max(glyph.pixelCount, reference.pixelCount);
  if (larger <= 0) return 0;
  const std::size_t rows = std::min(glyph.rows.size(), reference.rows.size());
  int overlap = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    const auto& a = glyph.rows[r];
    const auto& b = reference.rows[r];
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
      const int lo = std::max(a[i].begin, b[j].begin);
      const int hi = std::min(a[i].end, b[j].end);
      if (hi > lo) overlap += hi - lo;
      // The run that ends first is finished; the other may still overlap the next one.
      if (a[i].end < b[j].end) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  const float share = static_cast<float>(overlap) / static_cast<float>(larger);
  return static_cast<int>(share * 100.0f);
}

std::optional<GlyphSet> parseGlyphSet(std::span<const std::int32_t> table, int identifier) {
  // The set starts at the first entry equal to its identifier.
  auto it = std::find(table.begin(), table.end(), identifier);
  if (it == table.end()) return std::nullopt;
  std::size_t pos = static_cast<std::size_t>(it - table.begin());
  if (pos + 3 > table.size()) return std::nullopt;
  GlyphSet set;
  set.identifier = identifier;
  set.threshold = table[pos + 1];
  pos += 3;
  std::size_t glyphStart = pos;
  bool rowStart = true;
  std::int64_t rowWidth = 0;
  while (pos < table.size()) {
    const std::int32_t value = table[pos];
    if (rowStart && value == kGlyphSetEnd) {
      if (pos != glyphStart) return std::nullopt;  // a glyph without its character
      return set;
    }
    // A damaged table must not make a glyph row wider than any glyph can be.
    rowWidth = value > 0 ? rowWidth + value : 0;
    // The 64-bit sum is checked at each run, before glyphFromRuns adds the same runs up in int.
    if (rowWidth > kMaxGlyphRowWidth) return std::nullopt;
    if (value < 0) {
      // A character number is valid only after at least one row, and only when that row was closed
      // by 0.
      if (pos == glyphStart || !rowStart) return std::nullopt;
      GlyphCode code = glyphFromRuns(table.subspan(glyphStart, pos - glyphStart));
      code.character = characterOf(value);
      set.references.push_back(std::move(code));
      glyphStart = pos + 1;
      rowStart = true;
    } else {
      rowStart = value == 0;
    }
    ++pos;
  }
  return std::nullopt;  // no end marker
}

}  // namespace gamescreen
