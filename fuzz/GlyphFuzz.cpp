// The glyph encoder and classifier on arbitrary small images, and the text reader
// with the built-in glyph table and with a damaged copy of it.
// Input: width, height, rectangle and reading switches, the damage to the table,
// then the pixels (one byte each, mapped onto the card colours and a few others).

#include <cstdint>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "gamescreen/GlyphCode.h"
#include "gamescreen/GlyphTable.h"
#include "gamescreen/TextRecog.h"

namespace {

using platform::Colour;
using platform::makeColour;

constexpr Colour kFace = makeColour(255, 255, 255);
constexpr Colour kPalette[] = {kFace, makeColour(46, 46, 51), makeColour(162, 0, 5),
                               makeColour(59, 206, 192), makeColour(200, 200, 200),
                               makeColour(90, 80, 70), makeColour(0, 0, 0)};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);

platform::PixelView imageFrom(fuzz::FuzzInput& in, int width, int height) {
  platform::PixelView image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t b = in.byte();
      // Mostly the card colours; now and then any colour near them.
      Colour c = kPalette[b % kPaletteSize];
      if (b >= 250) c = makeColour(in.byte(), in.byte(), in.byte());
      image.setPixel(x, y, c);
    }
  }
  return image;
}

// Encoding is lossless: the table form read back gives the same rows. The table form
// starts every row with a background run and ends it with 0, so it holds only glyphs
// whose rows start with a background pixel, as the reference glyphs do.
void checkEncoding(const platform::PixelView& image) {
  const gamescreen::GlyphCode code = gamescreen::encodeGlyph(image, kFace);
  for (const auto& row : code.rows)
    if (!row.empty() && row.front().begin == 0) return;
  std::vector<std::int32_t> table = gamescreen::glyphToTable(code);
  fuzz::check(!table.empty() && table.back() < 0, "a glyph in table form ends with its character");
  table.pop_back();
  const gamescreen::GlyphCode back = gamescreen::glyphFromRuns(table);
  fuzz::check(back.pixelCount == code.pixelCount, "the table form keeps the pixel count");
  fuzz::check(back.rows.size() == code.rows.size(), "the table form keeps the rows");
  for (std::size_t r = 0; r < code.rows.size(); ++r) {
    fuzz::check(back.rows[r].size() == code.rows[r].size(), "the table form keeps each row's runs");
    for (std::size_t i = 0; i < code.rows[r].size(); ++i) {
      fuzz::check(back.rows[r][i].begin == code.rows[r][i].begin &&
                      back.rows[r][i].end == code.rows[r][i].end,
                  "the table form keeps each run");
    }
  }
  const int self = gamescreen::glyphScore(code, code);
  fuzz::check(self == (code.pixelCount > 0 ? 100 : 0), "a glyph matches itself fully");
}

void readWith(gamescreen::TextRecog& recog, const platform::PixelView& image, fuzz::FuzzInput& in) {
  for (int set : {gamescreen::kRankGlyphSet, gamescreen::kSuitGlyphSet}) {
    recog.SetGlyphSet(&image, 0, 0, set);
    recog.ClassifyGlyph(image, kFace);
    const gamescreen::Rect rect{in.inRange(-8, 48), in.inRange(-8, 48), in.inRange(-8, 48),
                                in.inRange(-8, 48)};
    const Colour glyph = kPalette[in.byte() % kPaletteSize];
    const std::string text = recog.ReadText(rect, glyph, kFace, in.flag(), in.inRange(0, 255),
                                            in.inRange(0, 30), in.flag(), in.flag());
    for (char c : text) fuzz::check(c != '\0', "read text holds no NUL");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const int width = in.inRange(1, 40);
  const int height = in.inRange(1, 40);
  std::vector<std::uint8_t> readBytes;
  for (int i = 0; i < 32; ++i) readBytes.push_back(in.byte());

  // Damage: up to 8 entries of the built-in table replaced, then the table cut.
  std::vector<std::int32_t> damaged = gamescreen::builtInGlyphTable();
  fuzz::check(!damaged.empty(), "the built-in glyph table is there");
  const int changes = in.inRange(0, 8);
  for (int i = 0; i < changes; ++i) {
    const std::size_t at = in.dword() % damaged.size();
    damaged[at] = static_cast<std::int32_t>(in.dword());
  }
  damaged.resize(damaged.size() - in.dword() % (damaged.size() / 4 + 1));

  const platform::PixelView image = imageFrom(in, width, height);
  checkEncoding(image);

  gamescreen::TextRecog builtIn;
  fuzz::FuzzInput reads(readBytes.data(), readBytes.size());
  readWith(builtIn, image, reads);
  gamescreen::TextRecog broken(damaged);
  fuzz::FuzzInput readsAgain(readBytes.data(), readBytes.size());
  readWith(broken, image, readsAgain);

  std::vector<std::int32_t> parsed;
  gamescreen::parseGlyphTableText(in.rest(), parsed);
  for (int id : {gamescreen::kRankGlyphSet, gamescreen::kSuitGlyphSet})
    gamescreen::parseGlyphSet(parsed, id);
  return 0;
}
