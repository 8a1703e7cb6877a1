/*
 * Paints a plain card face whose six striped blocks carry the low six bits of a number, lowest bit
 * leftmost.
 */
#include "tests/kpat/MadeUpFaces.h"

namespace kpattest {

platform::PixelView madeUpFace(int bits, platform::Colour border) {
  const platform::Colour white = platform::makeColour(255, 255, 255);
  const platform::Colour black = platform::makeColour(0, 0, 0);
  const platform::Colour magenta = platform::makeColour(255, 0, 255);
  platform::PixelView f(kMadeUpWidth, kMadeUpHeight);
  f.fill(border);
  f.fillRect(2, 2, kMadeUpWidth - 2, kMadeUpHeight - 2, white);
  // Blocks are 13 pixels wide, from x 6 to 84. For 5, blocks 0 and 2 are magenta.
  for (int bit = 0; bit < 6; ++bit)
    for (int y = 3; y < 13; y += 2) f.fillRect(6 + 13 * bit, y, 19 + 13 * bit, y + 1, (bits >> bit) & 1 ? magenta : black);
  return f;
}

}  // namespace kpattest
