#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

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

namespace {

// The search rule written out plainly: every position in row order, every pixel
// counted. The program's scan must give the same answer.
bool referenceSearch(const PixelView& region, const PixelView& t, int tolerance, int allowance, Point& out) {
  for (int py = 0; py + t.height() <= region.height(); ++py)
    for (int px = 0; px + t.width() <= region.width(); ++px) {
      int failed = 0;
      for (int j = 0; j < t.height(); ++j)
        for (int i = 0; i < t.width(); ++i) {
          const platform::Colour a = region.pixel(px + i, py + j);
          const platform::Colour b = t.pixel(i, j);
          if (std::abs(platform::redOf(a) - platform::redOf(b)) > tolerance ||
              std::abs(platform::greenOf(a) - platform::greenOf(b)) > tolerance ||
              std::abs(platform::blueOf(a) - platform::blueOf(b)) > tolerance)
            ++failed;
        }
      if (failed <= allowance) {
        out = Point{px + t.width() / 2, py + t.height() / 2};
        return true;
      }
    }
  return false;
}

}  // namespace

// Random scenes around the decision's edges: templates planted with a number of
// spoiled pixels near the allowance, channels shifted near the tolerance, region
// widths on both sides of the sixteen-position blocks, and allowances from 0 to
// beyond what byte counters hold.
TEST_F(SearchTest, ScanAgreesWithThePlainRuleOnRandomScenes) {
  std::mt19937 rng(2024);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int tolerances[] = {0, 3, 20, 45, 255, 300};
  const int percentages[] = {0, 5, 10, 30, 60, 100};
  int found = 0;
  int missed = 0;
  for (int round = 0; round < 600; ++round) {
    // Every few rounds a template large enough for allowances of 255 and more.
    const bool large = round % 7 == 0;
    const int tw = large ? pick(20, 26) : pick(1, 12);
    const int th = large ? pick(20, 26) : pick(1, 9);
    const int rw = tw + pick(0, 50);
    const int rh = th + pick(0, 12);
    const PixelView t = pattern(tw, th);
    PixelView region(rw, rh);
    const int background = pick(0, 2);
    for (int y = 0; y < rh; ++y)
      for (int x = 0; x < rw; ++x)
        region.setPixel(x, y, background == 0 ? makeColour(pick(0, 255), pick(0, 255), pick(0, 255))
                              : background == 1 ? t.pixel(x % tw, y % th)  // near misses everywhere
                                                : makeColour(20, 110, 45));
    const int tolerance = tolerances[pick(0, 5)];
    const int percentage = percentages[pick(0, 5)];
    const int allowance = screen::mismatchAllowance(percentage, tw, th);
    for (int planted = pick(0, 3); planted > 0; --planted) {
      const int px = pick(0, rw - tw);
      const int py = pick(0, rh - th);
      region.blit(t, px, py);
      // Shift channels by up to the tolerance and a little beyond, spoil about
      // the allowance of pixels.
      for (int j = 0; j < th; ++j)
        for (int i = 0; i < tw; ++i) {
          std::uint8_t* p = region.row(py + j) + 3 * (px + i);
          const int shift = pick(-std::min(tolerance, 60) - 1, std::min(tolerance, 60) + 1);
          const int c = pick(0, 2);
          p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + shift, 0, 255));
        }
      for (int n = allowance + pick(-1, 1); n > 0; --n)
        region.setPixel(px + pick(0, tw - 1), py + pick(0, th - 1), makeColour(pick(0, 255), 0, pick(0, 255)));
    }
    Point expected{-1, -1};
    const bool expectFound = referenceSearch(region, t, tolerance, allowance, expected);
    (expectFound ? found : missed)++;
    screen::colourTolerance = tolerance;
    Point out{-1, -1};
    const bool result = percentage == 0 ? screen::matchTemplate(region, t, out)
                                        : screen::matchTemplateTolerant(region, t, out, percentage);
    screen::colourTolerance = 0;
    ASSERT_EQ(result, expectFound) << "round " << round << ": " << tw << "x" << th << " in " << rw << "x" << rh
                                   << ", tolerance " << tolerance << ", " << percentage << " %";
    ASSERT_EQ(out, expected) << "round " << round;
  }
  // The scenes must exercise both answers, not only one.
  EXPECT_GT(found, 100);
  EXPECT_GT(missed, 100);
}
