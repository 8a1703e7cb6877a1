/*
 * Checks how integer glyph tables are decoded and how glyphs are cut out of a picture, scored and
 * turned into characters. The decoding tests give parseGlyphSet tables that are written by hand,
 * built from character art or copied from the built-in one. The reading tests draw art on a small
 * white view, hand that view and a table to a TextRecog, and compare the text it returns. As
 * references and glyphs are both drawn from art, expected scores can be worked out by counting
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GlyphArt.h"
#include "gamescreen/GlyphCode.h"
#include "gamescreen/GlyphTable.h"
#include "gamescreen/TextRecog.h"

namespace gamescreen {
namespace {

using testing::artView;
using testing::drawArt;
using testing::glyphSetOf;
using testing::kDark;
using testing::kWhite;
using testing::referenceOf;

const std::vector<std::string> kBar = {
    ".##.",
    ".##.",
    ".##.",
    ".##.",
};
// The hollow middle still has pixels in its top and bottom rows, so no column is empty and the box
// is cut as one glyph, not two.
const std::vector<std::string> kBox = {
    ".####.",
    ".#..#.",
    ".#..#.",
    ".####.",
};

// The documented first reference of the rank set, the letter A (15 x 15).
const std::vector<std::int32_t> kLetterA = {
    6, 3, 6, 0, 6, 3, 6, 0, 5, 4, 6, 0, 5, 5, 5, 0, 5, 2, 1, 2, 5, 0, 4, 3, 1, 2, 5, 0,
    4, 2, 3, 2, 4, 0, 4, 2, 3, 2, 4, 0, 3, 3, 3, 3, 3, 0, 3, 9, 3, 0, 3, 9, 3, 0,
    2, 3, 5, 3, 2, 0, 2, 2, 7, 2, 2, 0, 1, 4, 5, 4, 1, 0, 1, 4, 5, 4, 1, 0, -65};

// A white view with white background into which tests draw.
platform::PixelView canvas(int width = 14, int height = 8) {
  platform::PixelView v(width, height);
  v.fill(kWhite);
  return v;
}

// Selects set 7, so a table must carry that number to be found. A null view stands for having no
// window to read from.
TextRecog recogWith(std::vector<std::int32_t> table, const platform::PixelView* view) {
  TextRecog r(std::move(table));
  r.SetGlyphSet(view, 0, 0, 7);
  return r;
}

// Only the size of v is used here; the pixels come from the view given to SetGlyphSet, so both
// must be the same picture. The rectangle's right and bottom edges are inclusive, hence the - 1.
// Dumping is off, the colour tolerance is 45 and the vertical trim is on.
std::string readAll(TextRecog& r, const platform::PixelView& v) {
  return r.ReadText({0, 0, v.width() - 1, v.height() - 1}, kDark, kWhite, false, 45, 1, true, false);
}

TEST(GlyphCode, DocumentedReferenceDecodesToItsShape) {
  // The header of a set: its number, the threshold and a zero.
  std::vector<std::int32_t> table{2010, 75, 0};
  table.insert(table.end(), kLetterA.begin(), kLetterA.end());
  table.push_back(kGlyphSetEnd);
  auto set = parseGlyphSet(table, 2010);
  ASSERT_TRUE(set.has_value());
  ASSERT_EQ(set->references.size(), 1u);
  const GlyphCode& a = set->references[0];
  EXPECT_EQ(a.character, 'A');
  EXPECT_EQ(a.rows.size(), 15u);
  // Row 5 is "4 3 1 2 5": glyph pixels at 4..6 and 8..9.
  ASSERT_EQ(a.rows[5].size(), 2u);
  // Ends are exclusive, and each run starts where the one before stopped: 4, 4 + 3 = 7, 7 + 1 = 8,
  // 8 + 2 = 10, and the last 5 background pixels fill the width of 15.
  EXPECT_EQ(a.rows[5][0].begin, 4);
  EXPECT_EQ(a.rows[5][0].end, 7);
  EXPECT_EQ(a.rows[5][1].begin, 8);
  EXPECT_EQ(a.rows[5][1].end, 10);
  // Re-encoding gives the same table entries back.
  EXPECT_EQ(glyphToTable(a), kLetterA);
}

// Letters are stored as their negated character code and 1 to 9 as their negated value. The digit
// 0 needs a number of its own, because a plain zero already ends a row.
TEST(GlyphCode, CharacterNumbers) {
  EXPECT_EQ(characterOf(-9999), '0');
  EXPECT_EQ(characterOf(-1), '1');
  EXPECT_EQ(characterOf(-9), '9');
  EXPECT_EQ(characterOf(-65), 'A');
  EXPECT_EQ(characterOf(-67), 'C');
  EXPECT_EQ(characterNumber('0'), -9999);
  EXPECT_EQ(characterNumber('7'), -7);
  EXPECT_EQ(characterNumber('K'), -75);
}

TEST(GlyphCode, MalformedOrMissingSetsAreRejected) {
  const std::vector<std::int32_t> good = glyphSetOf(7, 75, {referenceOf(kBar, 'I')});
  EXPECT_TRUE(parseGlyphSet(good, 7).has_value());
  EXPECT_FALSE(parseGlyphSet(good, 8).has_value());
  std::vector<std::int32_t> noEnd(good.begin(), good.end() - 1);
  EXPECT_FALSE(parseGlyphSet(noEnd, 7).has_value());
  // The row 1 2 1 is well formed, but the end marker comes where the negative character number is
  // due.
  std::vector<std::int32_t> noCharacter = {7, 75, 0, 1, 2, 1, 0, kGlyphSetEnd};
  EXPECT_FALSE(parseGlyphSet(noCharacter, 7).has_value());
  EXPECT_FALSE(parseGlyphSet(std::vector<std::int32_t>{7, 75}, 7).has_value());
}

TEST(GlyphCode, DamagedRunsAreRejectedBeforeTheyOverflow) {
  constexpr std::int32_t kHuge = 0x7fffffff;
  struct Case {
    const char* name;
    std::vector<std::int32_t> table;
    bool accepted;
  };
  // Row widths decide: 1 + 600 + 401 = 1002 is refused, 1 + 600 + 399 = 1000 is accepted. With
  // kHuge, even adding the single background pixel passes the largest 32-bit value, so a sum must
  // be checked before it is made.
  const Case cases[] = {
      {"two runs past 32 bits", {7, 75, 0, 1, kHuge, kHuge, 0, -73, kGlyphSetEnd}, false},
      {"a huge run in every row", {7, 75, 0, 1, kHuge, 0, 1, kHuge, 0, -73, kGlyphSetEnd}, false},
      {"one row wider than any glyph", {7, 75, 0, 1, 600, 401, 0, -73, kGlyphSetEnd}, false},
      {"a row as wide as the widest glyph", {7, 75, 0, 1, 600, 399, 0, -73, kGlyphSetEnd}, true},
  };
  for (const Case& c : cases) {
    const auto set = parseGlyphSet(c.table, 7);
    EXPECT_EQ(set.has_value(), c.accepted) << c.name;
    // Only the glyph run of 600 counts as pixels, not the background runs of 1 and 399.
    if (set) { EXPECT_EQ(set->references.at(0).pixelCount, 600) << c.name; }
  }
}

TEST(GlyphCode, DamageToOneBuiltInSetLeavesTheOtherWhole) {
  const std::vector<std::int32_t>& builtIn = builtInGlyphTable();
  ASSERT_FALSE(builtIn.empty());
  const auto suitsBefore = parseGlyphSet(builtIn, kSuitGlyphSet);
  ASSERT_TRUE(suitsBefore.has_value());
  std::vector<std::int32_t> damaged = builtIn;
  // The search goes by value and takes the first match as the header of the rank set.
  const auto rankSet = std::find(damaged.begin(), damaged.end(), kRankGlyphSet);
  ASSERT_NE(rankSet, damaged.end());
  rankSet[3] = 0x7fffffff;  // the first run of the first rank glyph
  EXPECT_FALSE(parseGlyphSet(damaged, kRankGlyphSet).has_value());
  const auto suitsAfter = parseGlyphSet(damaged, kSuitGlyphSet);
  ASSERT_TRUE(suitsAfter.has_value());
  EXPECT_EQ(suitsAfter->references.size(), suitsBefore->references.size());
}

TEST(TextRecog, IdenticalGlyphScoresHundredAndReadsItsCharacter) {
  platform::PixelView v = canvas();
  drawArt(v, 3, 2, kBox, kDark);
  TextRecog r = recogWith(glyphSetOf(7, 75, {referenceOf(kBar, 'I'), referenceOf(kBox, 'O')}), &v);
  EXPECT_EQ(readAll(r, v), "O");
  EXPECT_EQ(glyphScore(encodeGlyph(artView(kBox, kDark), kWhite),
                       encodeGlyph(artView(kBox, kDark), kWhite)),
            100);
}

TEST(TextRecog, ThresholdIsInclusiveAtSeventyFive) {
  // Reference: a 10 x 10 block (100 pixels). Glyphs: the same block with 25 or 26
  // pixels cleared from its bottom right, so 75 or 74 of the 100 overlap.
  std::vector<std::string> block(10, std::string(".") + std::string(10, '#') + ".");
  // Clears from the right, row by row upwards: 25 pixels are rows 9 and 8 whole and columns 10
  // down to 6 of row 7.
  auto withHole = [&](int missing) {
    std::vector<std::string> art = block;
    for (int i = 0; i < missing; ++i) art[9 - i / 10][10 - i % 10] = '.';
    return art;
  };
  const auto table = glyphSetOf(7, 75, {referenceOf(block, 'B')});
  struct Case { int missing; char expected; };
  for (Case c : {Case{25, 'B'}, Case{26, '.'}, Case{0, 'B'}}) {
    platform::PixelView v = artView(withHole(c.missing), kDark);
    TextRecog r = recogWith(table, &v);
    EXPECT_EQ(r.ClassifyGlyph(v, kWhite), c.expected) << c.missing << " pixels missing";
  }
}

TEST(TextRecog, ExtraGlyphPixelsCountAgainstTheScore) {
  // A glyph that covers the reference but has twice its pixels scores 50.
  const std::vector<std::string> wide = {".####.", ".####.", ".####.", ".####."};
  // The wide glyph has 16 pixels, of which the bar shares 8: 8 of 16 gives 50.
  EXPECT_EQ(glyphScore(encodeGlyph(artView(wide, kDark), kWhite),
                       encodeGlyph(artView(kBar, kDark), kWhite)),
            50);
  // Rows the other image lacks count in its total.
  const std::vector<std::string> tall = {".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##."};
  EXPECT_EQ(glyphScore(encodeGlyph(artView(tall, kDark), kWhite),
                       encodeGlyph(artView(kBar, kDark), kWhite)),
            50);
}

TEST(TextRecog, EqualLaterScoreDoesNotReplaceEarlier) {
  platform::PixelView v = canvas();
  drawArt(v, 3, 2, kBar, kDark);
  TextRecog r = recogWith(glyphSetOf(7, 75, {referenceOf(kBar, 'X'), referenceOf(kBar, 'Y')}), &v);
  EXPECT_EQ(readAll(r, v), "X");
  // A better later reference does replace it.
  const std::vector<std::string> thick = {".###.", ".###.", ".###.", ".###."};
  // The bar shares 8 of the 12 pixels of the thick reference, about 66, so the threshold is
  // lowered to 60 to let T qualify first. The bar's own reference then scores 100 and takes over.
  TextRecog r2 = recogWith(glyphSetOf(7, 60, {referenceOf(thick, 'T'), referenceOf(kBar, 'I')}), &v);
  EXPECT_EQ(readAll(r2, v), "I");
}

TEST(TextRecog, CutsGlyphsAtEmptyColumns) {
  struct Case {
    const char* name;
    int barX;  // -1: none
    int boxX;
    int width;
    std::string expected;
  };
  // A glyph needs an empty column on both sides within the area. In a width of 14, a box at 9
  // covers columns 9 to 12 and column 13 closes it; at 10 it covers 10 to 13 and nothing closes
  // it.
  const Case cases[] = {
      {"two glyphs left to right", 1, 5, 14, "IO"},
      {"glyph order follows position", 8, 1, 14, "OI"},
      {"glyph touching the left edge is never read", -1, 0, 14, ""},
      {"left-edge glyph skipped, next one read", 7, 0, 14, "I"},
      {"glyph cut by the right edge is not read", -1, 11, 14, ""},
      {"glyph ending at the last column is not read", -1, 10, 14, ""},
      {"glyph with one empty column before the edge is read", -1, 9, 14, "O"},
      {"nothing drawn", -1, -1, 14, ""},
  };
  const auto table = glyphSetOf(7, 75, {referenceOf(kBar, 'I'), referenceOf(kBox, 'O')});
  for (const Case& c : cases) {
    platform::PixelView v = canvas(c.width);
    // The art has a background column on each side; draw only its glyph columns.
    if (c.barX >= 0) drawArt(v, c.barX - 1, 1, kBar, kDark);
    // The box sits one row lower than the bar, which makes no difference because readAll trims
    // empty rows.
    if (c.boxX >= 0) drawArt(v, c.boxX - 1, 2, kBox, kDark);
    TextRecog r = recogWith(table, &v);
    EXPECT_EQ(readAll(r, v), c.expected) << c.name;
  }
}

TEST(TextRecog, UnknownGlyphReadsAsDotAndCanBeDumped) {
  platform::PixelView v = canvas();
  const std::vector<std::string> slash = {"...#.", "..#..", ".#...", "#...."};
  drawArt(v, 2, 1, slash, kDark);
  drawArt(v, 8, 1, kBar, kDark);
  TextRecog r = recogWith(glyphSetOf(7, 75, {referenceOf(kBar, 'I')}), &v);
  // The slash has one pixel in each of its four columns, so it is cut as one glyph. Its 4 pixels
  // against the bar's 8 can score 50 at most, which gives the dot. Only this unread glyph is
  // dumped, not the bar.
  EXPECT_EQ(r.ReadText({0, 0, 13, 7}, kDark, kWhite, true, 45, 1, true, false), ".I");
  EXPECT_EQ(r.dumpedGlyphs().size(), 1u);
}

TEST(TextRecog, ColourToleranceDecidesGlyphPixels) {
  platform::PixelView v = canvas();
  // Red is 45 too high and blue 45 too low at once, yet the bar reads: the tolerance holds for
  // each channel, not for their sum.
  drawArt(v, 3, 2, kBar, platform::makeColour(46 + 45, 46, 51 - 45));  // at the limit
  TextRecog r = recogWith(glyphSetOf(7, 75, {referenceOf(kBar, 'I')}), &v);
  EXPECT_EQ(readAll(r, v), "I");
  // This covers the first bar, and the recogniser sees it without another SetGlyphSet. No pixel
  // counts as glyph any more, so the result is empty rather than a dot.
  drawArt(v, 3, 2, kBar, platform::makeColour(46 + 46, 46, 51));  // one beyond
  EXPECT_EQ(readAll(r, v), "");
}

TEST(TextRecog, VerticalTrimAlignsGlyphWithReference) {
  // The same bar drawn low in the box still reads: rows without glyph are cut.
  platform::PixelView v = canvas(8, 12);
  drawArt(v, 2, 7, kBar, kDark);
  TextRecog r = recogWith(glyphSetOf(7, 75, {referenceOf(kBar, 'I')}), &v);
  EXPECT_EQ(readAll(r, v), "I");
  // Without the trim the bar stays in rows 7 to 10 while the reference fills rows 0 to 3, so they
  // share no pixel.
  EXPECT_EQ(r.ReadText({0, 0, 7, 11}, kDark, kWhite, false, 45, 1, false, false), ".");
}

TEST(TextRecog, EmptyOrMissingInputReadsNothing) {
  platform::PixelView v = canvas();
  drawArt(v, 3, 2, kBar, kDark);
  TextRecog r = recogWith(glyphSetOf(7, 75, {referenceOf(kBar, 'I')}), &v);
  // With inclusive edges, a right edge of 4 before a left edge of 5 leaves no column at all.
  EXPECT_EQ(r.ReadText({5, 5, 4, 4}, kDark, kWhite, false, 45, 1, true, false), "");
  // A set that is not in the table recognises nothing.
  r.SetGlyphSet(&v, 0, 0, 99);
  // The glyph is still found and cut, so it gives a dot; an empty string would mean that nothing
  // was cut.
  EXPECT_EQ(readAll(r, v), ".");
  TextRecog noWindow = recogWith(glyphSetOf(7, 75, {referenceOf(kBar, 'I')}), nullptr);
  EXPECT_EQ(readAll(noWindow, v), "");
}

}  // namespace
}  // namespace gamescreen
