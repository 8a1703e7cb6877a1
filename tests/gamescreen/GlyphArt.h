#pragma once
// Small pictures drawn from text for the reader's tests: '#' is a glyph pixel in
// the given colour, every other character a white pixel.

#include <cstdint>
#include <string>
#include <vector>

#include "gamescreen/GlyphCode.h"
#include "platform/PixelView.h"

namespace gamescreen::testing {

constexpr platform::Colour kWhite = platform::makeColour(255, 255, 255);
constexpr platform::Colour kDark = platform::makeColour(46, 46, 51);

inline void drawArt(platform::PixelView& view, int left, int top, const std::vector<std::string>& art,
                    platform::Colour colour) {
  for (int y = 0; y < static_cast<int>(art.size()); ++y)
    for (int x = 0; x < static_cast<int>(art[y].size()); ++x)
      if (art[y][x] == '#') view.setPixel(left + x, top + y, colour);
}

inline platform::PixelView artView(const std::vector<std::string>& art, platform::Colour colour) {
  platform::PixelView v(static_cast<int>(art.front().size()), static_cast<int>(art.size()));
  v.fill(kWhite);
  drawArt(v, 0, 0, art, colour);
  return v;
}

// A reference glyph in the table format (character number last).
inline std::vector<std::int32_t> referenceOf(const std::vector<std::string>& art, char c) {
  GlyphCode code = encodeGlyph(artView(art, kDark), kWhite);
  code.character = c;
  return glyphToTable(code);
}

// A glyph set: identifier, threshold, 0, the references, 2000.
inline std::vector<std::int32_t> glyphSetOf(int id, int threshold,
                                            const std::vector<std::vector<std::int32_t>>& refs) {
  std::vector<std::int32_t> t{id, threshold, 0};
  for (const auto& r : refs) t.insert(t.end(), r.begin(), r.end());
  t.push_back(kGlyphSetEnd);
  return t;
}

}  // namespace gamescreen::testing
