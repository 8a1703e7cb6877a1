#include "tools/simart/Cards.h"

#include <cmath>
#include <stdexcept>

#include "sim/render/ArtLayout.h"

namespace simart {

namespace a = sim::art;

namespace {

constexpr double kCardRadius = 5.0;
constexpr int W = sim::kCardWidth;
constexpr int H = sim::kCardHeight;

platform::PixelView maskView(const Mask& m) {
  platform::PixelView v(m.width, m.height);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const int g = m.at(x, y);
      v.setPixel(x, y, platform::makeColour(g, g, g));
    }
  return v;
}

Mask shapeMask(int w, int h, const Shape& s) {
  Canvas c(w, h);
  c.fill(s, solid(rgb(255, 255, 255)), 0, 0, w, h);
  Mask m{w, h, std::vector<unsigned char>(std::size_t(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.alpha[std::size_t(y) * w + x] = static_cast<unsigned char>(std::lround(c.at(x, y).r));
  return m;
}

// Corner glyphs are read by cutting each reading box into ink and background at a
// fixed per-channel distance (45) from the ink colour, on a screen whose pixels may
// be jittered by as much again. A pixel must therefore be exactly the ink colour or
// more than 90 levels from it in some channel. A pixel covered half or more becomes
// full ink; a lighter fringe keeps its coverage and stays over 100 levels from both
// ink colours on white (dark: 151 and up, red: green 128 and up), so the glyphs
// keep a soft edge.
constexpr int kFullInkCoverage = 128;

unsigned char inkOrFringe(unsigned char coverage) { return coverage >= kFullInkCoverage ? 255 : coverage; }

// Copies a glyph mask into an atlas cell, with its edge made safe for reading.
void putCell(Mask& atlas, const Mask& cell, int col, int row) {
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x)
      atlas.alpha[std::size_t(row * a::kGlyphCellHeight + y) * atlas.width + col * a::kGlyphCellWidth + x] =
          inkOrFringe(cell.at(x, y));
}

// Rank text with its digits drawn touching, so "10" reads as one glyph.
Mask rankCell(const Fonts& fonts, const std::u32string& text, double phase) {
  Mask m{a::kGlyphCellWidth, a::kGlyphCellHeight, std::vector<unsigned char>(a::kGlyphCellWidth * a::kGlyphCellHeight)};
  const auto face = Fonts::Face::SansBold;
  // Capitals 11.5 pixels high keep the Q with its tail within 15 rows.
  const double capHeight = 11.5;
  const double size = capHeight / (fonts.inkBox(face, 100, U'K').height / 100.0);
  double spacing = 0;
  if (text.size() == 2) {
    const auto one = fonts.inkBox(face, size, text[0]);
    const auto zero = fonts.inkBox(face, size, text[1]);
    const double advance = fonts.textWidth(face, size, text.substr(0, 1));
    // Let the second digit's ink start 1.2 pixels inside the first digit's ink.
    spacing = (one.left + one.width) - 1.2 - zero.left - advance;
  }
  // Ink box of the whole text, to centre it on the rank box.
  const auto first = fonts.inkBox(face, size, text.front());
  const auto last = fonts.inkBox(face, size, text.back());
  const double width = fonts.textWidth(face, size, text, spacing) - fonts.textWidth(face, size, text.substr(text.size() - 1)) +
                       last.left + last.width - first.left;
  const double centreX = 17 - a::kRankCellX;  // relative to the card: x 17
  const double pen = std::round(centreX - width / 2) - first.left;
  const double baseline = 6.4 - a::kRankCellY + capHeight + phase;
  fonts.drawText(m, face, size, text, pen, baseline, spacing);
  return m;
}

// Suit symbols: 14.4 pixels high, the club 13.9 (its flat foot fills a half-covered
// last row, which would make it 15 rows high); the narrow diamond is drawn a little
// wider so that every suit is at least 12 pixels wide.
Mask suitCell(const Fonts& fonts, char32_t suit, double phase) {
  Mask m{a::kGlyphCellWidth, a::kGlyphCellHeight, std::vector<unsigned char>(a::kGlyphCellWidth * a::kGlyphCellHeight)};
  const auto face = Fonts::Face::Symbols;
  const double height = suit == U'\u2663' ? 13.9 : 14.4;
  const double stretch = suit == U'\u2666' ? 1.3 : 1.0;
  const auto unit = fonts.inkBox(face, 100, suit, stretch);
  const double size = height / (unit.height / 100.0);
  const auto ink = fonts.inkBox(face, size, suit, stretch);
  const double pen = std::round(58 - a::kSuitCellX - ink.width / 2) - ink.left;
  const double baseline = 6.1 - a::kSuitCellY + ink.top + phase;
  fonts.drawText(m, face, size, std::u32string(1, suit), pen, baseline, 0, stretch);
  return m;
}

const char32_t kSuits[4] = {U'\u2660', U'\u2665', U'\u2663', U'\u2666'};  // S H C D

}  // namespace

void drawCardArt(const Fonts& fonts, std::map<std::string, platform::PixelView>& out) {
  // Face: thin grey border, white inside, faint inner line well away from the corner glyphs.
  Canvas face(W, H, rgb(168, 168, 174));
  face.fill(roundedRect(1, 1, W - 1, H - 1, kCardRadius - 1), solid(rgb(255, 255, 255)), 0, 0, W, H);
  out[a::kCardFace] = face.toView();
  out[a::kCardMask] = maskView(shapeMask(W, H, roundedRect(0, 0, W, H, kCardRadius)));

  // Back: white margin, turquoise field with a lighter star lattice.
  Canvas back(W, H, rgb(168, 168, 174));
  back.fill(roundedRect(1, 1, W - 1, H - 1, kCardRadius - 1), solid(rgb(255, 255, 255)), 0, 0, W, H);
  back.fill(roundedRect(4, 4, W - 4, H - 4, 3), solid(rgb(59, 206, 192)), 0, 0, W, H);
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 7; ++col) {
      const double cx = 8.5 + col * 11 + (row % 2 ? 5.5 : 0), cy = 9 + row * 9;
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < 8; ++i) {
        const double ang = -3.14159265 / 2 + i * 3.14159265 / 4, r = i % 2 ? 1.2 : 3.6;
        pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
      }
      back.fill(subtract(polygon(pts), [](double x, double y) { return !(x >= 4 && x < W - 4 && y >= 4 && y < H - 4); }),
                solid(rgb(178, 240, 232)), int(cx) - 5, int(cy) - 5, int(cx) + 6, int(cy) + 6);
    }
  out[a::kCardBack] = back.toView();

  // Selection: a gold frame two pixels wide along the card's edge.
  Canvas select(W, H, rgb(255, 186, 30));
  out[a::kCardSelect] = select.toView();
  out[a::kCardSelectMask] =
      maskView(shapeMask(W, H, subtract(roundedRect(0, 0, W, H, kCardRadius), roundedRect(2.5, 2.5, W - 2.5, H - 2.5, kCardRadius - 2))));

  // Shadow: soft and light, so the felt under it stays far from the glyph colours.
  Mask shadow = shapeMask(W, H, roundedRect(0, 0, W, H, kCardRadius));
  for (auto& v : shadow.alpha) v = static_cast<unsigned char>(v * 0.16);
  out[a::kCardShadowMask] = maskView(shadow);

  // Suit cover: a pale glint that hides the suit corner.
  Canvas cover(26, 20, rgb(236, 242, 250));
  out[a::kSuitCover] = cover.toView();
  out[a::kSuitCoverMask] = maskView(shapeMask(26, 20, roundedRect(0, 0, 26, 20, 6)));

  // Corner glyphs.
  Mask atlas{a::kGlyphColumns * a::kGlyphCellWidth, a::kGlyphPhases * a::kGlyphCellHeight, {}};
  atlas.alpha.assign(std::size_t(atlas.width) * atlas.height, 0);
  const std::u32string ranks[13] = {U"A", U"2", U"3", U"4", U"5", U"6", U"7", U"8", U"9", U"10", U"J", U"Q", U"K"};
  for (int phase = 0; phase < a::kGlyphPhases; ++phase) {
    for (int r = 0; r < 13; ++r) putCell(atlas, rankCell(fonts, ranks[r], phase * 0.5), r, phase);
    for (int s = 0; s < 4; ++s) putCell(atlas, suitCell(fonts, kSuits[s], phase * 0.5), 13 + s, phase);
  }
  out[a::kGlyphs] = maskView(atlas);

  // Large centre suits.
  Mask pips{4 * a::kPipWidth, a::kPipHeight, std::vector<unsigned char>(std::size_t(4) * a::kPipWidth * a::kPipHeight)};
  for (int s = 0; s < 4; ++s) {
    const auto unit = fonts.inkBox(Fonts::Face::Symbols, 100, kSuits[s]);
    const double size = 30 / (unit.height / 100.0);
    const auto ink = fonts.inkBox(Fonts::Face::Symbols, size, kSuits[s]);
    fonts.drawText(pips, Fonts::Face::Symbols, size, std::u32string(1, kSuits[s]),
                   s * a::kPipWidth + a::kPipWidth / 2.0 - ink.width / 2 - ink.left, (a::kPipHeight - 30) / 2.0 + ink.top);
  }
  out[a::kPips] = maskView(pips);

  // Digits for the counters.
  Mask digits{10 * a::kDigitWidth, a::kDigitHeight, std::vector<unsigned char>(std::size_t(10) * a::kDigitWidth * a::kDigitHeight)};
  for (int d = 0; d < 10; ++d) {
    const std::u32string t(1, char32_t(U'0' + d));
    const double w = fonts.textWidth(Fonts::Face::SansBold, 15, t);
    fonts.drawText(digits, Fonts::Face::SansBold, 15, t, d * a::kDigitWidth + (a::kDigitWidth - w) / 2, 13);
  }
  out[a::kDigits] = maskView(digits);
}

}  // namespace simart
