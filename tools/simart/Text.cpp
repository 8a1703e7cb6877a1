/*
 * Measures text and draws it from FreeType outlines, so that glyphs can sit at fractional pixel
 * positions. Drawing goes through drawTextImpl, which lets Fonts::drawText collect coverage in a
 * Mask as large as the canvas and then blends one colour through it. The const methods share the
 * opened faces, setting the size and overwriting the glyph slot as they go, so one Fonts object
 * should not serve two threads at once.
 */
#include "tools/simart/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace simart {

namespace {

// Indexed by the numeric value of Fonts::Face, so the order must match that enum.
const char* const kFontFiles[] = {
    "dejavu/DejaVuSans.ttf",
    "liberation/LiberationSans-Bold.ttf",
    "dejavu/DejaVuSansCondensed-Bold.ttf",
    "dejavu/DejaVuSans.ttf",
};

FT_Face faceOf(const std::vector<void*>& faces, Fonts::Face f) {
  return static_cast<FT_Face>(faces[static_cast<int>(f)]);
}

// Loads the glyph's outline at pixelSize, moved by (dx, dy) pixels (dy downwards).
FT_GlyphSlot loadOutline(FT_Face face, double pixelSize, char32_t ch, double dx, double dy, double stretchX = 1.0) {
  // FreeType takes sizes in 1/64 units, and 72 dpi makes one point one pixel: 8.5 becomes 544.
  FT_Set_Char_Size(face, FT_F26Dot6(std::lround(pixelSize * stretchX * 64)), FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72);
  // Hinting would pull outlines to the pixel grid and undo the fractional placement; the shift
  // below needs an outline, not an embedded bitmap.
  if (FT_Load_Char(face, ch, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    throw std::runtime_error("simart: the font has no character " + std::to_string(unsigned(ch)));
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    throw std::runtime_error("simart: character is not an outline");
  // FreeType's y axis points up, hence the minus: dy = 0.5 moves the outline by -32 units.
  FT_Outline_Translate(&face->glyph->outline, FT_Pos(std::lround(dx * 64)), FT_Pos(-std::lround(dy * 64)));
  return face->glyph;
}

}  // namespace

Fonts::Fonts(const std::string& fontDir) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("simart: FreeType cannot start");
  library_ = lib;
  for (const char* file : kFontFiles) {
    const std::string path = fontDir + "/" + file;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
      throw std::runtime_error("simart: cannot open font " + path +
                               " (install fonts-dejavu-core and fonts-liberation)");
    faces_.push_back(face);
  }
}

Fonts::~Fonts() {
  // Faces go first, because closing the library destroys them too and would leave these pointers
  // dangling.
  for (void* f : faces_) FT_Done_Face(static_cast<FT_Face>(f));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

double Fonts::textWidth(Face f, double pixelSize, const std::u32string& text, double spacing) const {
  FT_Face face = faceOf(faces_, f);
  double w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    FT_GlyphSlot g = loadOutline(face, pixelSize, text[i], 0, 0);
    // Spacing counts between characters, not after the last: three characters at 0.5 add 1.0.
    w += g->advance.x / 64.0 + (i + 1 < text.size() ? spacing : 0);
  }
  return w;
}

Fonts::InkBox Fonts::inkBox(Face f, double pixelSize, char32_t ch, double stretchX) const {
  FT_GlyphSlot g = loadOutline(faceOf(faces_, f), pixelSize, ch, 0, 0, stretchX);
  FT_BBox box;
  // The control box encloses the curves' control points, so it can be larger than the ink itself.
  FT_Outline_Get_CBox(&g->outline, &box);
  return {box.xMin / 64.0, box.yMax / 64.0, (box.xMax - box.xMin) / 64.0, (box.yMax - box.yMin) / 64.0};
}

void Fonts::drawText(Mask& mask, Face f, double pixelSize, const std::u32string& text, double penX,
                     double baselineY, double spacing, double stretchX) const {
  FT_Face face = faceOf(faces_, f);
  double pen = penX;
  for (char32_t ch : text) {
    // Place the outline at its exact fractional position, then render it into a
    // bitmap whose origin is the whole pixel left/above of the pen.
    const double ox = std::floor(pen), oy = std::floor(baselineY);
    FT_GlyphSlot g = loadOutline(face, pixelSize, ch, pen - ox, baselineY - oy, stretchX);
    const double advance = g->advance.x / 64.0;
    if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) throw std::runtime_error("simart: render failed");
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        const int x = int(ox) + g->bitmap_left + int(col);
        // bitmap_top counts upwards from the baseline, so with oy 33 and a top of 16 the bitmap
        // starts at row 17.
        const int y = int(oy) - g->bitmap_top + int(row);
        if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
        unsigned char& a = mask.alpha[std::size_t(y) * mask.width + x];
        const int v = bm.buffer[row * bm.pitch + col];
        // Coverage of overlapping glyphs adds up; the cap stops 200 + 100 from wrapping to 44.
        a = static_cast<unsigned char>(std::min(255, a + v));
      }
    pen += advance + spacing;
  }
}

namespace {
void drawTextImpl(Canvas& canvas, const Fonts& fonts, Fonts::Face face, double size,
                  const std::u32string& text, double x, double baselineY, Rgb colour, double spacing) {
  Mask mask{canvas.width(), canvas.height(), {}};
  mask.alpha.assign(std::size_t(mask.width) * mask.height, 0);
  fonts.drawText(mask, face, size, text, x, baselineY, spacing);
  canvas.blendMask(mask.alpha, mask.width, mask.height, 0, 0, solid(colour));
}
}  // namespace

void drawTextCentred(Canvas& canvas, const Fonts& fonts, Fonts::Face face, double size,
                     const std::u32string& text, double cx, double baselineY, Rgb colour, double spacing) {
  const double w = fonts.textWidth(face, size, text, spacing);
  // The start is rounded to a whole pixel: a width of 41.4 around 100 starts at 79, not 79.3.
  drawTextImpl(canvas, fonts, face, size, text, std::round(cx - w / 2), baselineY, colour, spacing);
}

void drawTextAt(Canvas& canvas, const Fonts& fonts, Fonts::Face face, double size,
                const std::u32string& text, double x, double baselineY, Rgb colour, double spacing) {
  drawTextImpl(canvas, fonts, face, size, text, x, baselineY, colour, spacing);
}

}  // namespace simart
