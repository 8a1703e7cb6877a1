// The pixel-by-pixel distance between a face on the table and a card's face, which
// decides between the few nearest cards. Counting stops early once the distance is
// past what the reader asks about: it must still never come out at or below that
// bound for a face that is farther, nor differ from the full count below it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tables/kpat/FaceDistance.h"

namespace {

constexpr int kWidth = 40, kHeight = 60, kInset = 2;

// A face of grey paper with ink in the rows [inkFrom, inkTo).
platform::PixelView face(int inkFrom, int inkTo) {
  platform::PixelView f(kWidth, kHeight);
  f.fill(platform::makeColour(230, 230, 230));
  if (inkTo > inkFrom) f.fillRect(0, inkFrom, kWidth, inkTo, platform::makeColour(160, 0, 44));
  return f;
}

// The card's face set into felt at (left, top).
platform::PixelView table(const platform::PixelView& card, int left, int top) {
  platform::PixelView picture(120, 100);
  picture.fill(platform::makeColour(30, 110, 40));
  for (int y = 0; y < card.height(); ++y)
    for (int x = 0; x < card.width(); ++x)
      if (left + x >= 0 && left + x < picture.width() && top + y >= 0 && top + y < picture.height())
        picture.setPixel(left + x, top + y, card.pixel(x, y));
  return picture;
}

TEST(FaceDistance, StopsCountingOnlyOnceTheFaceIsSurelyFartherThanAsked) {
  const platform::PixelView card = face(0, 0);
  // Rows compared: kInset .. kHeight - kInset - 1, so 56 rows; ink over 14 of them is a
  // quarter of the samples (red and blue differ, green too: all three channels).
  const platform::PixelView shown = table(face(10, 24), 20, 20);
  const int full = kpat::faceDistance(shown, 20, 20, kHeight, card, kInset);
  ASSERT_EQ(full, 2500);
  struct Case {
    int stopAbove;
    bool exact;
  };
  for (const Case c : {Case{kpat::kNoDistance, true}, Case{2500, true}, Case{9000, true}, Case{2499, false},
                       Case{100, false}, Case{0, false}}) {
    SCOPED_TRACE(c.stopAbove);
    const int d = kpat::faceDistance(shown, 20, 20, kHeight, card, kInset, c.stopAbove);
    if (c.exact)
      EXPECT_EQ(d, full);
    else
      EXPECT_GT(d, c.stopAbove);
  }
}

TEST(FaceDistance, LeavesOutWhatLiesOutsideThePictureAndCountsTheRest) {
  const platform::PixelView card = face(40, 60);
  struct Case {
    const char* where;
    int left, top, visible;
    int expected;
  };
  // Ink on rows 40..57 of the compared 2..57: 18 of 56 rows.
  const Case cases[] = {
      {"whole", 20, 20, kHeight, 10000 * 18 / 56},
      {"strip above the ink", 20, 20, 30, 0},
      {"bottom cut by the picture", 20, 70, kHeight, 0},
      {"top above the picture", 20, -30, kHeight, 10000 * 18 / 28},
      {"wholly outside", 130, 20, kHeight, kpat::kNoDistance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const platform::PixelView shown = table(face(0, 0), c.left, c.top);
    EXPECT_EQ(kpat::faceDistance(shown, c.left, c.top, c.visible, card, kInset), c.expected);
    EXPECT_EQ(kpat::faceDistance(shown, c.left, c.top, c.visible, card, kInset, c.expected), c.expected);
  }
}

// A card covering only its rows from `from` down (a tab-less stand-in for cards that
// leave the top of their rectangle clear).
kpat::FaceMask coveredFrom(int from) {
  kpat::FaceMask m{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 3, 0)};
  std::fill(m.bytes.begin() + static_cast<std::ptrdiff_t>(from) * kWidth * 3, m.bytes.end(), 1);
  return m;
}

TEST(FaceDistance, ComparesOnlyWhatTheCardCoversOfItsFace) {
  // The face drawn with ink in its clear top rows; the table shows felt there.
  const platform::PixelView card = face(0, 20);
  const platform::PixelView shown = table(face(0, 0), 20, 20);
  const kpat::FaceMask covered = coveredFrom(20);
  // Without the mask the clear rows count as ink missing from the table: 18 of 56.
  EXPECT_EQ(kpat::faceDistance(shown, 20, 20, kHeight, card, kInset), 10000 * 18 / 56);
  EXPECT_EQ(kpat::faceDistance(shown, 20, 20, kHeight, card, kInset, kpat::kNoDistance, &covered), 0);
  // What the card does cover still counts, and only against what it covers: ink over
  // rows 30..43 of the 38 covered rows 20..57.
  const platform::PixelView inked = table(face(30, 44), 20, 20);
  EXPECT_EQ(kpat::faceDistance(inked, 20, 20, kHeight, face(0, 0), kInset, kpat::kNoDistance, &covered),
            10000 * 14 / 38);
  // A strip of only clear rows has nothing to compare; a mask of another size neither.
  EXPECT_EQ(kpat::faceDistance(shown, 20, 20, 15, card, kInset, kpat::kNoDistance, &covered), kpat::kNoDistance);
  const kpat::FaceMask small{10, 10, std::vector<std::uint8_t>(300, 1)};
  EXPECT_EQ(kpat::faceDistance(shown, 20, 20, kHeight, card, kInset, kpat::kNoDistance, &small), kpat::kNoDistance);
}

}  // namespace
