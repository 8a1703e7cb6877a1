#pragma once
// Reads the characters in a small rectangle of the game-window snapshot: the
// rectangle is reduced to two colours, cut into glyphs at empty pixel columns,
// each glyph is run-length coded and compared with the reference glyph table.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamescreen/Geometry.h"
#include "gamescreen/GlyphCode.h"
#include "platform/PixelView.h"

namespace gamescreen {

class TextRecog {
 public:
  // Uses the program's built-in reference table.
  TextRecog();
  // Uses `table` (glyph sets in the flat reference format) instead.
  explicit TextRecog(std::vector<std::int32_t> table);
  virtual ~TextRecog() = default;

  // Sets the image read by the next reads (the game-window snapshot) and the
  // glyph set to compare with. The origin is passed along but not used.
  void SetGlyphSet(const platform::PixelView* window, int originX, int originY, int glyphSet);

  // Reads the characters in rect, left to right; an unrecognised glyph gives '.'.
  // A pixel within `tolerance` of glyphColour in every channel is a glyph pixel.
  // glyphSpacing moves the scan on after each glyph; trim cuts each glyph to its
  // rows that hold glyph pixels; swap makes the pixels near `background` the glyph pixels instead;
  // dump keeps the codes of unrecognised glyphs in dumpedGlyphs().
  std::string ReadText(const Rect& rect, platform::Colour glyphColour, platform::Colour background,
                       bool dump, int tolerance, int glyphSpacing, bool trim, bool swap);

  // The character of the best reference of the glyph set for a glyph image in
  // which every pixel other than `background` is a glyph pixel, or '.'.
  char ClassifyGlyph(const platform::PixelView& glyph, platform::Colour background);

  int glyphSet() const { return glyphSet_; }
  const std::vector<std::int32_t>& table() const { return table_; }
  const std::vector<GlyphCode>& dumpedGlyphs() const { return dumped_; }

 private:
  const GlyphSet* currentSet();
  char classify(const GlyphCode& code);

  const platform::PixelView* window_ = nullptr;
  int glyphSet_ = 0;
  std::vector<std::int32_t> table_;
  std::map<int, GlyphSet> parsedSets_;  // parsed once per identifier
  std::vector<GlyphCode> dumped_;
};

}  // namespace gamescreen
