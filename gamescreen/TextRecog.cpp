#include "gamescreen/TextRecog.h"

#include <utility>

namespace gamescreen {

TextRecog::TextRecog() = default;

TextRecog::TextRecog(std::vector<std::int32_t> table) : table_(std::move(table)) {}

void TextRecog::SetGlyphSet(const platform::PixelView* window, int, int, int glyphSet) {
  window_ = window;
  glyphSet_ = glyphSet;
}

std::string TextRecog::ReadText(const Rect&, platform::Colour, platform::Colour, bool, int, int,
                                bool, bool) {
  return {};
}

char TextRecog::ClassifyGlyph(const platform::PixelView&, platform::Colour) { return '.'; }

}  // namespace gamescreen
