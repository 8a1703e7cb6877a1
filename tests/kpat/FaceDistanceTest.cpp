// The pixel-by-pixel distance between a face on the table and a card's face, which
// decides between the few nearest cards. Counting stops early once the distance is
// past what the reader asks about: it must still never come out at or below that
// bound for a face that is farther, nor differ from the full count below it.

#include <gtest/gtest.h>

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

}  // namespace
