/*
 * Marks the pixels of a box that are close to the ink colour, splits them into glyphs at empty
 * columns and trims empty rows above and below. Each glyph keeps one empty column on either side,
 * and encodeGlyph turns its rows into run lengths.
 */
#include "tools/templates/GlyphCut.h"

#include <cstdlib>

namespace simtemplates {

namespace {

bool near(platform::Colour a, platform::Colour b, int t) {
  return std::abs(platform::redOf(a) - platform::redOf(b)) <= t &&
         std::abs(platform::greenOf(a) - platform::greenOf(b)) <= t &&
         std::abs(platform::blueOf(a) - platform::blueOf(b)) <= t;
}

}  // namespace

std::vector<GlyphImage> cutGlyphs(const platform::PixelView& page, sim::Rect box, platform::Colour glyph,
                                  int tolerance) {
  const platform::PixelView region = page.crop(box.left, box.top, box.right, box.bottom);
  const int w = region.width(), h = region.height();
  std::vector<bool> ink(std::size_t(w) * h);
  std::vector<bool> columnHasInk(w, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (near(region.pixel(x, y), glyph, tolerance)) ink[std::size_t(y) * w + x] = true, columnHasInk[x] = true;

  std::vector<GlyphImage> glyphs;
  int s = 0;
  while (true) {
    // Start: past any inked columns, then at least one empty column, up to the
    // next inked one; the start is the empty column just left of it.
    int x = s;
    while (x < w && columnHasInk[x]) ++x;
    int emptySeen = 0;
    while (x < w && !columnHasInk[x]) ++x, ++emptySeen;
    // Ink that touches the box's left side has no empty column before it and is skipped.
    if (x >= w || emptySeen == 0) break;
    const int start = x - 1;
    int end = start + 1;
    while (end < w && columnHasInk[end]) ++end;
    // Ink that runs to the right side has no closing empty column, so it is left out too.
    if (end >= w) break;
    int first = -1, last = -1;
    for (int y = 0; y < h; ++y)
      for (int cx = start; cx <= end; ++cx)
        if (ink[std::size_t(y) * w + cx]) {
          if (first < 0) first = y;
          last = y;
        }
    GlyphImage g;
    g.width = end - start + 1;
    g.height = last - first + 1;
    g.ink.resize(std::size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
      for (int cx = 0; cx < g.width; ++cx) g.ink[std::size_t(y) * g.width + cx] = ink[std::size_t(first + y) * w + start + cx];
    glyphs.push_back(std::move(g));
    // The closing empty column may also serve as the start of the next glyph.
    s = end;
  }
  return glyphs;
}

std::vector<std::int32_t> encodeGlyph(const GlyphImage& g) {
  std::vector<std::int32_t> code;
  for (int y = 0; y < g.height; ++y) {
    bool inkRun = false;
    int run = 0;
    for (int x = 0; x < g.width; ++x) {
      // Runs alternate from background: in a row 5 wide with ink at columns 1 and 2 the code is 1
      // 2 2 0, and a blank row gives 5 0. A cut glyph's empty left column keeps the first run
      // above zero, so 0 only ends rows.
      if (g.at(x, y) != inkRun) {
        code.push_back(run);
        inkRun = !inkRun;
        run = 0;
      }
      ++run;
    }
    code.push_back(run);
    code.push_back(0);
  }
  return code;
}

}  // namespace simtemplates
