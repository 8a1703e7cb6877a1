/*
 * Exercises the pixel helpers on small hand-made images: counting pixels near a colour, finding
 * the first such pixel in a scan direction, and reducing an image to two colours. Counting and
 * thresholding take their tolerance as an argument, while findColourPixel reads the global
 * screen::colourTolerance. Region counts read the global screen::gameWindowSnapshot, so a test
 * fills that before calling.
 */
#include <gtest/gtest.h>

#include "platform/virtual/VirtualDesktop.h"
#include "screen/Capture.h"
#include "screen/ImageSearch.h"
#include "screen/PixelOps.h"

namespace {

using platform::Colour;
using platform::PixelView;
using platform::makeColour;
using screen::Point;
using screen::ScanDirection;

constexpr Colour kRed = makeColour(162, 0, 5);
constexpr Colour kWhite = makeColour(255, 255, 255);

class PixelOpsTest : public ::testing::Test {
 protected:
  // Both globals outlive a test, so they are put back here; tests that expect exact colour
  // matching rely on starting from tolerance 0.
  void TearDown() override {
    screen::colourTolerance = 0;
    screen::gameWindowSnapshot = PixelView();
  }
};

TEST_F(PixelOpsTest, CountUsesClosedIntervalPerChannel) {
  PixelView v(4, 3);
  v.fill(kWhite);
  v.setPixel(0, 0, kRed);
  v.setPixel(1, 0, makeColour(162 + 10, 0, 5));
  v.setPixel(2, 2, makeColour(162, 10, 0));   // green +10, blue -5
  v.setPixel(3, 2, makeColour(162, 11, 5));
  struct Case {
    int tolerance;
    // At 9 only the exact pixel counts; at 10 the pixels at (1,0) and (2,2) join it, since no
    // channel is off by more than 10; at 11 the one at (3,2) does; 255 takes in all 4 x 3 pixels.
    int count;
  } cases[] = {{0, 1}, {9, 1}, {10, 3}, {11, 4}, {255, 12}};
  for (const Case& c : cases) EXPECT_EQ(screen::countColourPixels(v, kRed, c.tolerance), c.count) << c.tolerance;
  EXPECT_EQ(screen::countColourPixels(PixelView(), kRed, 255), 0);
}

TEST_F(PixelOpsTest, CountInRegionReadsTheSnapshotInclusively) {
  platform::VirtualDesktop desk(100, 100);
  screen::gameWindowSnapshot.reset(50, 40);
  screen::gameWindowSnapshot.fillRect(10, 10, 20, 15, kRed);  // 10 x 5 red
  EXPECT_EQ(screen::countColourInRegion(desk, 0x99, kRed, 10, 10, 19, 14, 0), 50);
  EXPECT_EQ(screen::countColourInRegion(desk, 0x99, kRed, 19, 14, 19, 14, 0), 1);
  // Column 20 is the first one past the red block, because fillRect excludes its right edge while
  // the counted region includes both of its edges.
  EXPECT_EQ(screen::countColourInRegion(desk, 0x99, kRed, 20, 14, 20, 14, 0), 0);
  // Outside the snapshot is black, which counts as black.
  EXPECT_EQ(screen::countColourInRegion(desk, 0x99, makeColour(0, 0, 0), 48, 38, 51, 41, 0), 16 - 4 + 4);
}

TEST_F(PixelOpsTest, FindColourPixelScansInTheGivenDirection) {
  PixelView v(10, 10);
  v.fill(kWhite);
  // A two-row glyph; in each row the leftmost passing pixel is reported.
  v.setPixel(6, 4, kRed);
  // Set after (6,4) but further left, so the expected answer depends on column order and not on
  // the order of writing.
  v.setPixel(3, 4, kRed);
  v.setPixel(7, 5, kRed);
  v.setPixel(2, 5, kRed);
  Point p;
  ASSERT_TRUE(screen::findColourPixel(v, kRed, p, 0, 0, 10, 10, ScanDirection::FromTop));
  EXPECT_EQ(p, (Point{3, 4}));
  ASSERT_TRUE(screen::findColourPixel(v, kRed, p, 0, 0, 10, 10, ScanDirection::FromBottom));
  EXPECT_EQ(p, (Point{2, 5}));
  // Right and bottom are exclusive.
  EXPECT_FALSE(screen::findColourPixel(v, kRed, p, 0, 0, 3, 5, ScanDirection::FromTop));
  // A scan that ran and found nothing overwrites the point with (-1,-1) instead of leaving the
  // previous hit.
  EXPECT_EQ(p, (Point{-1, -1}));
  // Right 4 admits column 3 and bottom 5 shuts out row 5, so even the upward scan ends at (3,4).
  ASSERT_TRUE(screen::findColourPixel(v, kRed, p, 0, 0, 4, 5, ScanDirection::FromBottom));
  EXPECT_EQ(p, (Point{3, 4}));
  // Ranges beyond the view are clamped.
  ASSERT_TRUE(screen::findColourPixel(v, kRed, p, 7, 0, 500, 500, ScanDirection::FromBottom));
  // Starting at column 7 drops the other three red pixels.
  EXPECT_EQ(p, (Point{7, 5}));
}

TEST_F(PixelOpsTest, FindColourPixelUsesProgramTolerance) {
  PixelView v(5, 5);
  // Red is 162 - 150 = 12 away from kRed and the other channels are equal, so 12 is the smallest
  // tolerance that accepts it.
  v.setPixel(2, 2, makeColour(150, 0, 5));
  Point p;
  EXPECT_FALSE(screen::findColourPixel(v, kRed, p, 0, 0, 5, 5, ScanDirection::FromTop));
  screen::colourTolerance = 12;
  EXPECT_TRUE(screen::findColourPixel(v, kRed, p, 0, 0, 5, 5, ScanDirection::FromTop));
  EXPECT_EQ(p, (Point{2, 2}));
}

TEST_F(PixelOpsTest, FindColourPixelOutsideOrEmptyRanges) {
  PixelView v(10, 8);
  v.fill(kRed);
  const Point before{42, 43};
  struct Case {
    int left, top, right, bottom;
    // Tells two kinds of failure apart: true when the point is reset to (-1,-1), false when the
    // call returns before writing to it. A start at or beyond the view's edge leaves the point
    // alone; an empty or inverted range inside the view resets it.
    bool touched;
  } cases[] = {
      {10, 0, 20, 8, false},  // left at the width
      {12, 0, 20, 8, false},  // left beyond it (clamped to the width)
      {0, 8, 10, 9, false},   // top at the height
      {5, 2, 5, 8, true},     // empty column range
      {0, 6, 10, 3, true},    // inverted rows
  };
  for (const Case& c : cases) {
    Point p = before;
    EXPECT_FALSE(screen::findColourPixel(v, kRed, p, c.left, c.top, c.right, c.bottom, ScanDirection::FromTop));
    const Point expected = c.touched ? Point{-1, -1} : before;
    EXPECT_EQ(p, expected) << c.left << "," << c.top;
  }
  Point p = before;
  EXPECT_FALSE(screen::findColourPixel(PixelView(), kRed, p, 0, 0, 5, 5, ScanDirection::FromTop));
  EXPECT_EQ(p, before);
}

TEST_F(PixelOpsTest, ThresholdTwoColours) {
  const Colour g = makeColour(46, 46, 51);
  PixelView src(3, 2);
  src.fill(makeColour(200, 200, 200));
  // Differs from g by 4, 6 and 0, so it just passes at tolerance 6. The pixel at (2,1) is 9 off in
  // blue and fails, which leaves one pixel of g and five white.
  src.setPixel(0, 0, makeColour(50, 40, 51));
  src.setPixel(2, 1, makeColour(46, 46, 60));
  PixelView out;
  ASSERT_TRUE(screen::thresholdTwoColours(src, g, kWhite, out, 6));
  EXPECT_EQ(out.width(), 3);
  EXPECT_EQ(out.height(), 2);
  EXPECT_EQ(out.pixel(0, 0), g);
  EXPECT_EQ(out.pixel(2, 1), kWhite);
  EXPECT_EQ(screen::countColourPixels(out, kWhite, 0), 5);
  // Nothing near a: false and all b. In place works as well.
  PixelView same = src;
  // Source and destination are the same object here, so each pixel must be read before it is
  // overwritten.
  EXPECT_FALSE(screen::thresholdTwoColours(same, kRed, kWhite, same, 0));
  EXPECT_EQ(screen::countColourPixels(same, kWhite, 0), 6);
  EXPECT_FALSE(screen::thresholdTwoColours(PixelView(), kRed, kWhite, out, 0));
  // The earlier 3 x 2 result must not survive a call with an empty source.
  EXPECT_TRUE(out.empty());
}

}  // namespace
