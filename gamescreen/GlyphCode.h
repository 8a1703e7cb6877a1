#pragma once
// Run-length codes of glyph images and the reference glyph table.
//
// Table format: one flat array of 32-bit integers holding glyph sets one after
// another. A set is: identifier, match threshold (%), 0, its reference glyphs, 2000.
// A reference glyph lists its rows top to bottom; a row is run lengths that
// alternate background / glyph pixels, starting with background, ended by 0.
// After the last row comes one negative number, the character: -9999 is '0',
// -1..-9 are '1'..'9', anything below -9 is the character with that code.

#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <vector>

#include "platform/PixelView.h"

namespace gamescreen {

constexpr std::int32_t kGlyphSetEnd = 2000;
// The widest glyph row a set may hold; a set with a wider row is malformed.
constexpr std::int64_t kMaxGlyphRowWidth = 1000;

// One row as the half-open pixel intervals [begin, end) of its glyph runs.
struct GlyphRun {
  int begin = 0;
  int end = 0;
};

struct GlyphCode {
  std::vector<std::vector<GlyphRun>> rows;
  int pixelCount = 0;  // glyph pixels over all rows
  int width = 0;       // pixels per row
  char character = '.';
};

struct GlyphSet {
  int identifier = 0;
  int threshold = 0;
  std::vector<GlyphCode> references;
};

// Codes a width x height glyph whose glyph pixels are those where isGlyph(x, y).
template <typename IsGlyph>
GlyphCode encodeGlyphPixels(int width, int height, IsGlyph isGlyph) {
  GlyphCode code;
  code.width = width;
  for (int y = 0; y < height; ++y) {
    std::vector<GlyphRun> row;
    int x = 0;
    while (x < width) {
      if (!isGlyph(x, y)) {
        ++x;
        continue;
      }
      const int begin = x;
      while (x < width && isGlyph(x, y)) ++x;
      row.push_back({begin, x});
      code.pixelCount += x - begin;
    }
    code.rows.push_back(std::move(row));
  }
  return code;
}

// Codes a glyph image: every pixel that is not `background` is a glyph pixel.
GlyphCode encodeGlyph(const platform::PixelView& image, platform::Colour background);

// Codes a glyph given as its run-length list (rows ended by 0, no character).
GlyphCode glyphFromRuns(std::span<const std::int32_t> runs);

// Writes a glyph in the table format (runs, row ends, character number).
std::vector<std::int32_t> glyphToTable(const GlyphCode& glyph);

// Character number of the table format for c, and back.
std::int32_t characterNumber(char c);
char characterOf(std::int32_t number);

// score = overlap / larger pixel count x 100, single precision, truncated.
int glyphScore(const GlyphCode& glyph, const GlyphCode& reference);

// The set with that identifier, parsed from the table; nullopt when the table has
// no such set or the set is malformed.
std::optional<GlyphSet> parseGlyphSet(std::span<const std::int32_t> table, int identifier);

}  // namespace gamescreen
