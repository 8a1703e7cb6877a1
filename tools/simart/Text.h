#pragma once
// Text for the art generator, rendered with FreeType into coverage masks. Only the
// generator uses fonts; the game composes the masks it wrote.

#include <string>
#include <vector>

#include "tools/simart/Canvas.h"

namespace simart {

// A coverage mask (0 to 255 per pixel).
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> alpha;
  unsigned char at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[std::size_t(y) * width + x];
  }
};

class Fonts {
 public:
  // Opens the font files below fontDir; throws std::runtime_error with a clear
  // message when FreeType or a font cannot be loaded.
  explicit Fonts(const std::string& fontDir);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  enum class Face { Sans, SansBold, SansCondensedBold, Symbols };

  // Renders UTF-32 text at pixelSize with its pen starting at (penX, baselineY) in a
  // mask of the given size; spacing is added between characters (negative: closer).
  void drawText(Mask& mask, Face face, double pixelSize, const std::u32string& text, double penX,
                double baselineY, double spacing = 0, double stretchX = 1.0) const;
  // Advance width of the text in pixels.
  double textWidth(Face face, double pixelSize, const std::u32string& text, double spacing = 0) const;
  // Ink box of one character: left, top (above the baseline, positive up), width, height.
  struct InkBox {
    double left, top, width, height;
  };
  InkBox inkBox(Face face, double pixelSize, char32_t ch, double stretchX = 1.0) const;

 private:
  void* library_ = nullptr;
  std::vector<void*> faces_;
};

// Draws text into a canvas: centred horizontally on cx, baseline at baselineY.
void drawTextCentred(Canvas& canvas, const Fonts& fonts, Fonts::Face face, double size,
                     const std::u32string& text, double cx, double baselineY, Rgb colour,
                     double spacing = 0);
void drawTextAt(Canvas& canvas, const Fonts& fonts, Fonts::Face face, double size,
                const std::u32string& text, double x, double baselineY, Rgb colour,
                double spacing = 0);

}  // namespace simart
