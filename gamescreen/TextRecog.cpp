#include "gamescreen/TextRecog.h"

#include <algorithm>
#include <utility>

#include "gamescreen/GlyphTable.h"
#include "screen/PixelOps.h"

namespace gamescreen {

namespace {

// The two-colour image: true where a glyph pixel is.
struct TwoColour {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> glyph;
  bool at(int x, int y) const { return glyph[static_cast<std::size_t>(y) * width + x] != 0; }
  bool columnHasGlyph(int x) const {
    for (int y = 0; y < height; ++y)
      if (at(x, y)) return true;
    return false;
  }
};

}  // namespace

TextRecog::TextRecog() : table_(builtInGlyphTable()) {}

TextRecog::TextRecog(std::vector<std::int32_t> table) : table_(std::move(table)) {}

void TextRecog::SetGlyphSet(const platform::PixelView* window, int, int, int glyphSet) {
  window_ = window;
  glyphSet_ = glyphSet;
}

const GlyphSet* TextRecog::currentSet() {
  auto it = parsedSets_.find(glyphSet_);
  if (it == parsedSets_.end()) {
    // An unknown or malformed set is kept as an empty one: it recognises nothing.
    GlyphSet set = parseGlyphSet(table_, glyphSet_).value_or(GlyphSet{glyphSet_, 101, {}});
    it = parsedSets_.emplace(glyphSet_, std::move(set)).first;
  }
  return &it->second;
}

char TextRecog::classify(const GlyphCode& code) {
  const GlyphSet* set = currentSet();
  char answer = '.';
  int best = -1;
  for (const GlyphCode& ref : set->references) {
    const int score = glyphScore(code, ref);
    if (score >= set->threshold && score > best) {
      best = score;
      answer = ref.character;
    }
  }
  return answer;
}

char TextRecog::ClassifyGlyph(const platform::PixelView& glyph, platform::Colour background) {
  return classify(encodeGlyph(glyph, background));
}

std::string TextRecog::ReadText(const Rect& rect, platform::Colour glyphColour,
                                platform::Colour background, bool dump, int tolerance,
                                int glyphSpacing, bool trim, bool swap) {
  std::string text;
  if (window_ == nullptr || rect.right < rect.left || rect.bottom < rect.top) return text;
  const platform::PixelView region = window_->crop(rect.left, rect.top, rect.right, rect.bottom);
  // Two colours: glyph pixels become exactly the glyph colour, all others the
  // background. With swap the pixels near the background colour are the glyph.
  const platform::Colour a = swap ? background : glyphColour;
  const platform::Colour b = swap ? glyphColour : background;
  platform::PixelView twoColour;
  screen::thresholdTwoColours(region, a, b, twoColour, tolerance);
  TwoColour img{twoColour.width(), twoColour.height(), {}};
  img.glyph.resize(static_cast<std::size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y) {
    const std::uint8_t* p = twoColour.row(y);
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* px = p + 3 * x;
      img.glyph[static_cast<std::size_t>(y) * img.width + x] =
          platform::makeColour(px[2], px[1], px[0]) == a;
    }
  }

  const int w = img.width;
  int s = 0;
  while (true) {
    // Glyph start: past the glyph columns at s, then past empty columns; the
    // start is the empty column just left of the next glyph column.
    int x = std::max(s, 0);
    while (x < w && img.columnHasGlyph(x)) ++x;
    const int firstEmpty = x;
    while (x < w && !img.columnHasGlyph(x)) ++x;
    if (x >= w || x == firstEmpty) break;
    const int start = x - 1;
    // Glyph end: the first empty column after the start.
    int end = start + 1;
    while (end < w && img.columnHasGlyph(end)) ++end;
    if (end >= w) break;

    int first = 0;
    int last = img.height - 1;
    if (trim) {
      first = img.height;
      last = -1;
      for (int y = 0; y < img.height; ++y) {
        for (int cx = start; cx <= end; ++cx) {
          if (img.at(cx, y)) {
            first = std::min(first, y);
            last = std::max(last, y);
            break;
          }
        }
      }
    }
    const GlyphCode code = encodeGlyphPixels(
        end - start + 1, last - first + 1,
        [&](int gx, int gy) { return img.at(start + gx, first + gy); });
    const char c = classify(code);
    if (c == '.' && dump) dumped_.push_back(code);
    text.push_back(c);
    // With spacing 1 the scan goes on at the end column itself, which is empty.
    const int next = end + glyphSpacing - 1;
    s = next > start ? next : start + 1;
  }
  return text;
}

}  // namespace gamescreen
