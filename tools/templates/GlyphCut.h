#pragma once
// Cuts the glyphs of a reading box the way the screen reader does: the box is
// reduced to glyph colour and background (each channel within the tolerance of the
// glyph colour), glyphs are separated at empty pixel columns, a glyph touching the
// box's left or right edge is not taken, and each glyph is trimmed to its rows.

#include <cstdint>
#include <vector>

#include "platform/PixelView.h"
#include "sim/render/Layout.h"

namespace simtemplates {

// A two-colour glyph image, row by row; true is a glyph pixel.
struct GlyphImage {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;
  bool at(int x, int y) const { return ink[std::size_t(y) * width + x]; }
};

// The glyphs of the inclusive box of the page, left to right.
std::vector<GlyphImage> cutGlyphs(const platform::PixelView& page, sim::Rect box, platform::Colour glyph,
                                  int tolerance);

// The run-length code of a glyph: per row, alternating background and glyph runs
// starting with background, the row ended by 0.
std::vector<std::int32_t> encodeGlyph(const GlyphImage& g);

}  // namespace simtemplates
