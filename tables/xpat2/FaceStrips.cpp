#include "tables/xpat2/FaceStrips.h"

#include <algorithm>
#include <cstdlib>

#include "tables/kpat/FullDeckCheck.h"
#include "tables/xpat2/Geometry.h"

namespace xpat2 {

namespace {

// The part of a card's top that the next card never covers and whose pixels are the
// card's own: below the rounded corners, inside the side edges, above the next card.
constexpr int kStripLeft = 3;
constexpr int kStripRight = kCardWidth - 4;  // exclusive
constexpr int kStripTop = 6;
constexpr int kStripBottom = kColumnStep;  // exclusive
constexpr int kStripPixels = (kStripRight - kStripLeft) * (kStripBottom - kStripTop);
// The game draws its bitmaps unscaled, so a strip repeats its face pixel for pixel;
// two aces of one colour differ in only two light grey pixels (the tip of their
// corner suit).
constexpr int kMaxDifferentPixels = 1;
constexpr int kChannelTolerance = 8;

std::vector<std::uint8_t> stripAt(const platform::PixelView& picture, int left, int top) {
  std::vector<std::uint8_t> out;
  out.reserve(kStripPixels * 3);
  for (int y = top + kStripTop; y < top + kStripBottom; ++y)
    for (int x = left + kStripLeft; x < left + kStripRight; ++x) {
      const platform::Colour c = picture.pixel(x, y);
      out.push_back(static_cast<std::uint8_t>(platform::redOf(c)));
      out.push_back(static_cast<std::uint8_t>(platform::greenOf(c)));
      out.push_back(static_cast<std::uint8_t>(platform::blueOf(c)));
    }
  return out;
}

bool inside(const platform::PixelView& picture, int left, int top) {
  return picture.contains(left + kStripLeft, top + kStripTop) &&
         picture.contains(left + kStripRight - 1, top + kStripBottom - 1);
}

int differentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int stopAbove) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
    if (std::abs(a[i] - b[i]) > kChannelTolerance || std::abs(a[i + 1] - b[i + 1]) > kChannelTolerance ||
        std::abs(a[i + 2] - b[i + 2]) > kChannelTolerance)
      if (++count > stopAbove) return count;
  }
  return count;
}

bool isPlain(const std::vector<std::uint8_t>& strip) {
  for (std::size_t i = 3; i < strip.size(); ++i)
    if (strip[i] != strip[i % 3]) return false;
  return true;
}

// The rank's glyph in a strip's top-left corner as a mask of its solid pixels, black
// or red alike (the antialiased rim is shaded differently in the two colours); left
// of a court card's picture and above the corner suit's tip.
constexpr int kRankRight = 12;   // exclusive, in strip columns
constexpr int kRankBottom = 14;  // exclusive, in strip rows
constexpr int kStripWidth = kStripRight - kStripLeft;
std::vector<bool> rankGlyph(const std::vector<std::uint8_t>& strip) {
  std::vector<bool> mask;
  for (int y = 0; y < kRankBottom; ++y)
    for (int x = 0; x < kRankRight; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kStripWidth + x) * 3;
      mask.push_back(std::min({strip[i], strip[i + 1], strip[i + 2]}) < 100);
    }
  return mask;
}

// The picture shows the known position only if the cards it says share a rank show
// one glyph there, and cards of different ranks different ones: the strips of any
// other deal fail this.
// Glyphs of one rank have the same solid pixels; those of two ranks differ in at
// least 18 (measured on the game's deal). A few pixels of slack are allowed.
constexpr int kGlyphSlackPixels = 4;
int glyphDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
  int d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d += a[i] != b[i];
  return d;
}
bool ranksAgree(const std::array<std::vector<std::uint8_t>, kpat::kCards>& strips) {
  for (int a = 0; a < kpat::kCards; ++a)
    for (int b = a + 1; b < kpat::kCards; ++b) {
      const bool alike = glyphDifference(rankGlyph(strips[a]), rankGlyph(strips[b])) <= kGlyphSlackPixels;
      if (alike != (a % 13 == b % 13)) return false;
    }
  return true;
}

}  // namespace

bool FaceStrips::learn(const platform::PixelView& picture, const kpat::TableLayout& layout,
                       const gamescreen::mainType& known, std::string& why) {
  // The strips of foundation cards stand only for their top card, so the position
  // must show every card itself: no card home.
  for (const auto& pile : known.foundations)
    if (!pile.empty()) {
      why = "the known position has cards home";
      return false;
    }
  why = kpat::findInconsistency(known);
  if (!why.empty()) return false;
  std::array<std::vector<std::uint8_t>, kpat::kCards> strips;
  auto take = [&](const gamescreen::card& c, int left, int top) {
    if (!inside(picture, left, top)) {
      why = "a card of the known position lies outside the picture";
      return false;
    }
    strips[kpat::cardNumber(c)] = stripAt(picture, left, top);
    return true;
  };
  for (int i = 0; i < 4; ++i)
    if (!known.freeCells[i].empty() && !take(known.freeCells[i][0], layout.freeCells[i].left, layout.freeCells[i].top))
      return false;
  for (int c = 0; c < 8; ++c)
    for (std::size_t r = 0; r < known.columns[c].size(); ++r)
      if (!take(known.columns[c][r], layout.columns[c].left, layout.columns[c].top + static_cast<int>(r) * kColumnStep))
        return false;
  if (!ranksAgree(strips)) {
    why = "the ranks shown do not fit the known position: the picture shows another deal";
    return false;
  }
  for (int a = 0; a < kpat::kCards; ++a)
    for (int b = a + 1; b < kpat::kCards; ++b)
      if (differentPixels(strips[a], strips[b], 0) == 0) {
        why = std::string("the cards ") + kpat::rankOf(a) + kpat::suitOf(a) + " and " + kpat::rankOf(b) +
              kpat::suitOf(b) + " look alike: the picture does not show the known position";
        return false;
      }
  strips_ = std::move(strips);
  learnt_ = true;
  return true;
}

StripMatch FaceStrips::match(const platform::PixelView& picture, int left, int top) const {
  StripMatch out;
  if (!inside(picture, left, top)) return out;
  const std::vector<std::uint8_t> strip = stripAt(picture, left, top);
  out.plain = isPlain(strip);
  if (!learnt_ || out.plain) return out;
  int best = kStripPixels + 1;
  int second = kStripPixels + 1;
  // Counting stops once a face is known to be more than a pixel off: only faces
  // within a pixel can be taken or stand in the way of the best one.
  for (int card = 0; card < kpat::kCards; ++card) {
    const int d = differentPixels(strip, strips_[card], std::min(second, kMaxDifferentPixels));
    if (d < best) {
      second = best;
      best = d;
      out.card = card;
    } else if (d < second) {
      second = d;
    }
  }
  // A pixel off is tolerated only while no other face comes as close.
  if (best > kMaxDifferentPixels || second <= best) out.card = -1;
  return out;
}

}  // namespace xpat2
