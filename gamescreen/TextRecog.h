#pragma once
// Reads the characters in a small rectangle of the game-window snapshot: the
// rectangle is reduced to two colours, cut into glyphs at empty pixel columns,
// each glyph is run-length coded and compared with the reference glyph table.

#include <cstdint>
#include <string>
#include <vector>

#include "gamescreen/Geometry.h"
#include "platform/PixelView.h"

namespace gamescreen {

class TextRecog {
 public:
  TextRecog();
  virtual ~TextRecog() = default;

  // Uses `table` (glyph sets in the flat reference format) instead of the built-in one.
  explicit TextRecog(std::vector<std::int32_t> table);

  // Sets the image read by the next reads and the glyph set to compare with. The
  // origin is passed along but the reading does not use it.
  void SetGlyphSet(const platform::PixelView* window, int originX, int originY, int glyphSet);

  // Reads the characters in rect, left to right; an unrecognised glyph gives '.'.
  std::string ReadText(const Rect& rect, platform::Colour glyphColour, platform::Colour background,
                       bool dump, int tolerance, int glyphSpacing, bool trim, bool swap);

  // The best reference character of the glyph set for a two-colour glyph image
  // whose non-background pixels are glyph pixels, or '.'.
  char ClassifyGlyph(const platform::PixelView& glyph, platform::Colour background);

  int glyphSet() const { return glyphSet_; }
  const std::vector<std::int32_t>& table() const { return table_; }

 private:
  const platform::PixelView* window_ = nullptr;
  int glyphSet_ = 0;
  std::vector<std::int32_t> table_;
};

}  // namespace gamescreen
