#include <gtest/gtest.h>

#include "platform/virtual/VirtualDesktop.h"
#include "screen/Capture.h"
#include "screen/ImageSearch.h"

namespace {

using platform::PixelView;
using platform::makeColour;
using screen::Point;

// A template of scrambled colours, so that no shifted placement comes close to
// matching. Channels stay clear of 0 and 255 so tests can shift them.
PixelView pattern(int w, int h) {
  PixelView t(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned hash = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u * 97u);
      const unsigned mixed = hash * 2246822519u + (hash >> 13);
      t.setPixel(x, y, makeColour(10 + mixed % 230, 50 + (mixed >> 8) % 190, 10 + (mixed >> 16) % 230));
    }
  }
  return t;
}

PixelView regionWith(int w, int h, const PixelView& t, std::initializer_list<Point> places) {
  PixelView r(w, h);
  r.fill(makeColour(10, 20, 30));
  for (const Point& p : places) r.blit(t, p.x, p.y);
  return r;
}

class SearchTest : public ::testing::Test {
 protected:
  void TearDown() override { screen::colourTolerance = 0; }
};

TEST_F(SearchTest, FirstMatchInRowOrderWins) {
  const PixelView t = pattern(5, 4);
  Point out;
  // Upper-right beats lower-left.
  ASSERT_TRUE(screen::matchTemplate(regionWith(40, 30, t, {{2, 20}, {30, 3}}), t, out));
  EXPECT_EQ(out, (Point{32, 5}));
  // Same row: the left one.
  ASSERT_TRUE(screen::matchTemplate(regionWith(40, 30, t, {{25, 9}, {6, 9}}), t, out));
  EXPECT_EQ(out, (Point{8, 11}));
}

TEST_F(SearchTest, CentreRoundsDownForEvenSizes) {
  struct Case {
    int w, h;
    Point expected;
  } cases[] = {{4, 6, {13, 23}}, {5, 7, {13, 23}}, {1, 1, {11, 20}}};
  for (const Case& c : cases) {
    const PixelView t = pattern(c.w, c.h);
    Point out;
    ASSERT_TRUE(screen::matchTemplate(regionWith(30, 40, t, {{11, 20}}), t, out));
    EXPECT_EQ(out, c.expected) << c.w << "x" << c.h;
  }
}

TEST_F(SearchTest, TemplateAsLargeAsRegionAndLarger) {
  const PixelView t = pattern(6, 5);
  Point out;
  ASSERT_TRUE(screen::matchTemplate(t, t, out));
  EXPECT_EQ(out, (Point{3, 2}));
  const Point before{77, 88};
  for (const PixelView& small : {pattern(5, 5), pattern(6, 4), PixelView()}) {
    out = before;
    EXPECT_FALSE(screen::matchTemplate(small, t, out));
    EXPECT_FALSE(screen::matchTemplateTolerant(small, t, out, 100));
    EXPECT_EQ(out, before);
  }
  out = before;
  EXPECT_FALSE(screen::matchTemplate(t, PixelView(), out));
  EXPECT_EQ(out, before);
}

TEST_F(SearchTest, ToleranceEdgeOnEachChannel) {
  const PixelView t = pattern(3, 3);
  for (int channel = 0; channel < 3; ++channel) {
    for (int delta : {-5, 5}) {
      PixelView r = t;
      r.row(1)[3 * 2 + channel] = static_cast<std::uint8_t>(r.row(1)[3 * 2 + channel] + delta);
      Point out;
      screen::colourTolerance = 5;
      EXPECT_TRUE(screen::matchTemplate(r, t, out)) << channel << " " << delta;
      screen::colourTolerance = 4;
      EXPECT_FALSE(screen::matchTemplate(r, t, out)) << channel << " " << delta;
      screen::colourTolerance = 0;
      // One differing pixel: any allowance of at least one accepts it.
      EXPECT_TRUE(screen::matchTemplateTolerant(r, t, out, 12));  // 12 % of 9 = 1
      EXPECT_FALSE(screen::matchTemplateTolerant(r, t, out, 11)); // 0
    }
  }
}

TEST_F(SearchTest, NegativeToleranceMatchesNothing) {
  const PixelView t = pattern(3, 3);
  Point out;
  screen::colourTolerance = -1;
  EXPECT_FALSE(screen::matchTemplate(t, t, out));
  EXPECT_TRUE(screen::matchTemplateTolerant(t, t, out, 100));  // every pixel may fail
}

TEST_F(SearchTest, AllowanceIsComputedInSinglePrecision) {
  EXPECT_EQ(screen::mismatchAllowance(10, 19, 19), 36);
  EXPECT_EQ(screen::mismatchAllowance(15, 23, 23), 79);
  EXPECT_EQ(screen::mismatchAllowance(5, 19, 19), 18);
  EXPECT_EQ(screen::mismatchAllowance(0, 19, 19), 0);
  EXPECT_EQ(screen::mismatchAllowance(100, 7, 3), 21);
  // 0.21f is slightly below 0.21, and 0.21f * 300 rounds to just below 63 in
  // single precision: 62, where double or exact arithmetic gives 63.
  EXPECT_EQ(screen::mismatchAllowance(21, 10, 30), 62);
  EXPECT_EQ(screen::mismatchAllowance(13, 30, 30), 116);
}

TEST_F(SearchTest, ExactlyNFailuresAcceptedNPlusOneRejected) {
  const PixelView t = pattern(19, 19);  // 10 %: n = 36
  for (int failures : {36, 37}) {
    PixelView r = regionWith(30, 30, t, {{4, 6}});
    for (int i = 0; i < failures; ++i) r.setPixel(4 + i % 19, 6 + i / 19, makeColour(255, 255, 255));
    Point out{-5, -5};
    EXPECT_EQ(screen::matchTemplateTolerant(r, t, out, 10), failures == 36) << failures;
    const Point expected = failures == 36 ? Point{13, 15} : Point{-5, -5};
    EXPECT_EQ(out, expected);
  }
}

TEST_F(SearchTest, ToleranceAndAllowanceCombine) {
  const PixelView t = pattern(10, 10);
  PixelView r = regionWith(20, 20, t, {{3, 3}});
  // Every pixel off by 45 in green, a few far off.
  for (int y = 3; y < 13; ++y)
    for (int x = 3; x < 13; ++x) r.row(y)[3 * x + 1] = static_cast<std::uint8_t>(r.row(y)[3 * x + 1] - 45);
  for (int i = 0; i < 10; ++i) r.setPixel(3 + i, 3, makeColour(0, 0, 0));
  Point out;
  screen::colourTolerance = 45;
  EXPECT_TRUE(screen::matchTemplateTolerant(r, t, out, 10));  // n = 10
  EXPECT_FALSE(screen::matchTemplateTolerant(r, t, out, 9));
  screen::colourTolerance = 44;
  EXPECT_FALSE(screen::matchTemplateTolerant(r, t, out, 50));
}

TEST_F(SearchTest, SearchRegionCutsFromTheSnapshotAndOffsetsTheResult) {
  platform::VirtualDesktop desk(800, 600);
  const PixelView t = pattern(7, 7);
  screen::gameWindowSnapshot = regionWith(200, 150, t, {{120, 90}});
  Point out;
  ASSERT_TRUE(screen::searchRegion(desk, 0x1234, t, out, 100, 80, 199, 149));
  EXPECT_EQ(out, (Point{123, 93}));
  // The rectangle is inclusive: a right edge one short of the template misses it.
  Point before{1, 2};
  out = before;
  EXPECT_FALSE(screen::searchRegion(desk, 0x1234, t, out, 100, 80, 125, 149));
  EXPECT_EQ(out, before);
  // Beyond the snapshot the region is black and simply does not match.
  EXPECT_TRUE(screen::searchRegionTolerant(desk, 0x1234, t, out, 150, 130, 400, 300, 0) == false);
  screen::gameWindowSnapshot = PixelView();
}

TEST_F(SearchTest, FindTemplateLoadsTheResource) {
  platform::VirtualDesktop desk(800, 600);
  PixelView templ;
  ASSERT_TRUE(screen::loadTemplateBitmap(158, templ));
  screen::gameWindowSnapshot.reset(300, 300);
  screen::gameWindowSnapshot.fill(makeColour(1, 2, 3));
  screen::gameWindowSnapshot.blit(templ, 40, 50);
  Point out;
  ASSERT_TRUE(screen::findTemplate(desk, 0x1234, 158, out, 10, 10, 299, 299));
  EXPECT_EQ(out, (Point{40 + templ.width() / 2, 50 + templ.height() / 2}));
  const Point before{3, 4};
  out = before;
  EXPECT_FALSE(screen::findTemplate(desk, 0x1234, 99999, out, 0, 0, 299, 299));
  EXPECT_FALSE(screen::findTemplateTolerant(desk, 0x1234, 99999, out, 0, 0, 299, 299, 50));
  EXPECT_EQ(out, before);
  screen::gameWindowSnapshot = PixelView();
}

}  // namespace
