/*
 * Checks captures, crops and coordinate arithmetic on a virtual desktop, where the tests set every
 * window and can work out the expected pixels. The capture and crop functions count both corners
 * as inside, while a WindowRect ends before its right and bottom edge, and much of what is tested
 * lies in that difference of one pixel. The captured region may come from a global snapshot, which
 * the test using it empties before and after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/virtual/VirtualDesktop.h"
#include "screen/Capture.h"
#include "screen/Geometry.h"

namespace {

using platform::PixelView;
using platform::VirtualDesktop;
using platform::WindowRect;
using platform::makeColour;
using screen::Point;

// Paints every client pixel with a colour derived from its position.
class GradientContent : public platform::WindowContent {
 public:
  void paint(PixelView& v) override {
    for (int y = 0; y < v.height(); ++y)
      for (int x = 0; x < v.width(); ++x) v.setPixel(x, y, makeColour(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
  }
};

TEST(CaptureTest, SnapshotIsOnePixelLargerThanTheWindow) {
  VirtualDesktop desk(1280, 1024);
  VirtualDesktop::WindowParams params;
  params.className = "Game";
  params.title = "Game";
  params.rect = WindowRect{100, 50, 900, 650};
  // The frame begins with left 3 and top 20. Client point (17, 5) therefore appears in the
  // snapshot at (20, 25), with the gradient's colour (17, 5, 22).
  params.frame = VirtualDesktop::Frame{3, 20, 3, 3};
  params.frameColour = makeColour(9, 9, 9);
  params.content = std::make_shared<GradientContent>();
  const auto w = desk.createWindow(params);
  PixelView snap;
  ASSERT_TRUE(screen::snapshotGameWindow(desk, w, snap));
  // The window is 900 - 100 = 800 wide and 650 - 50 = 600 high, and the snapshot adds one to each.
  EXPECT_EQ(snap.width(), 801);
  EXPECT_EQ(snap.height(), 601);
  EXPECT_EQ(snap.pixel(0, 0), makeColour(9, 9, 9));
  EXPECT_EQ(snap.pixel(3 + 17, 20 + 5), makeColour(17, 5, 22));
  // The extra column and row show what lies beyond the window: the desktop.
  EXPECT_EQ(snap.pixel(800, 10), desk.composeScreen().pixel(900, 60));
  // Had the window's edge merely been repeated, this pixel would have the frame's colour.
  EXPECT_NE(snap.pixel(800, 10), makeColour(9, 9, 9));

  desk.destroyWindow(w);
  EXPECT_FALSE(screen::snapshotGameWindow(desk, w, snap));
  // A failed snapshot also clears the old picture, so the caller is not left with a stale one.
  EXPECT_TRUE(snap.empty());
}

TEST(CaptureTest, CaptureRegionChoosesScreenOrSnapshot) {
  VirtualDesktop desk(200, 100);
  // The snapshot is global, so the test makes sure that it starts without one.
  screen::gameWindowSnapshot = PixelView();
  PixelView out;
  // Before any snapshot: still succeeds, with a picture of the asked size.
  EXPECT_TRUE(screen::captureRegion(desk, 0x4321, 5, 5, 9, 7, out));
  EXPECT_EQ(screen::bitmapSize(out), (platform::ScreenSize{5, 3}));

  screen::gameWindowSnapshot.reset(20, 20);
  // One marked pixel is enough: a region from (4, 6) to (4, 6) is a single pixel and must be
  // exactly this one.
  screen::gameWindowSnapshot.setPixel(4, 6, makeColour(1, 2, 3));
  ASSERT_TRUE(screen::captureRegion(desk, 0x4321, 4, 6, 4, 6, out));
  EXPECT_EQ(screen::bitmapSize(out), (platform::ScreenSize{1, 1}));
  EXPECT_EQ(out.pixel(0, 0), makeColour(1, 2, 3));

  // The desktop window reads the screen, parts off the screen black.
  ASSERT_TRUE(screen::captureRegion(desk, desk.desktopWindow(), 190, 90, 209, 109, out));
  EXPECT_EQ(screen::bitmapSize(out), (platform::ScreenSize{20, 20}));
  EXPECT_NE(out.pixel(0, 0), 0u);
  // The desktop is 200 by 100, so a region starting at (190, 90) leaves it from column 10 and row
  // 10 on.
  EXPECT_EQ(out.pixel(10, 10), 0u);
  EXPECT_EQ(out.pixel(19, 0), 0u);
  screen::gameWindowSnapshot = PixelView();
}

TEST(CaptureTest, CropOutsideTheSourceIsBlack) {
  PixelView src(4, 4);
  src.fill(makeColour(255, 255, 255));
  PixelView out;
  // Columns -2 to 5 make a width of 8. The source's columns 0 to 3 land at 2 to 5, with two black
  // columns on either side.
  EXPECT_TRUE(screen::cropBitmap(src, -2, 2, 5, 3, out));
  EXPECT_EQ(screen::bitmapSize(out), (platform::ScreenSize{8, 2}));
  EXPECT_EQ(out.pixel(0, 0), 0u);
  EXPECT_EQ(out.pixel(2, 0), makeColour(255, 255, 255));
  EXPECT_EQ(out.pixel(7, 1), 0u);
}

TEST(CaptureTest, LoadTemplateBitmap) {
  PixelView out(3, 3);
  EXPECT_FALSE(screen::loadTemplateBitmap(424242, out));
  EXPECT_EQ(out.width(), 3);  // untouched
  ASSERT_TRUE(screen::loadTemplateBitmap(158, out));
  EXPECT_FALSE(out.empty());
  // A second load gives the same picture (and a copy the caller may change).
  out.fill(0);
  PixelView again;
  ASSERT_TRUE(screen::loadTemplateBitmap(158, again));
  // The first picture was blacked out before the second load, so the two would be equal if they
  // shared their pixels.
  EXPECT_FALSE(again == out);
}

TEST(GeometryTest, RectCentre) {
  // The centre is the start plus half the inclusive length: 10 + (13 - 10 + 1) / 2 = 12.
  EXPECT_EQ(screen::rectCentre(10, 10, 13, 13), (Point{12, 12}));
  EXPECT_EQ(screen::rectCentre(10, 10, 10, 10), (Point{10, 10}));
  EXPECT_EQ(screen::rectCentre(0, 0, 3, 4), (Point{2, 2}));
  // Truncation toward zero on an inverted rectangle: 5 + (1 - 5 + 1) / 2 = 5 - 1.
  EXPECT_EQ(screen::rectCentre(5, 5, 1, 5), (Point{4, 5}));
}

TEST(GeometryTest, PointDistanceAndPredicates) {
  EXPECT_FLOAT_EQ(screen::pointDistance(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(screen::pointDistance(1, 1, 1, 1), 0.0f);
  EXPECT_EQ(screen::pointDistance(0, 0, 1, 1), static_cast<float>(std::sqrt(2.0)));
  // Past about 46,341 px the squared sum no longer fits 32 bits.
  EXPECT_FLOAT_EQ(screen::pointDistance(0, 0, 50000, 0), 50000.0f);
  // The differences are 60000 and 80000, whose squares add up to 10,000,000,000.
  EXPECT_FLOAT_EQ(screen::pointDistance(-30000, -40000, 30000, 40000), 100000.0f);
  EXPECT_TRUE(screen::samePoint(3, 4, 3, 4));
  EXPECT_FALSE(screen::samePoint(3, 4, 4, 3));
  // All four edges belong to the rectangle: this point lies on its left and bottom edge, the next
  // on its right and top.
  EXPECT_TRUE(screen::pointInRect(1, 2, 3, 4, 1, 4));
  EXPECT_TRUE(screen::pointInRect(1, 2, 3, 4, 3, 2));
  EXPECT_FALSE(screen::pointInRect(1, 2, 3, 4, 0, 3));
  EXPECT_FALSE(screen::pointInRect(1, 2, 3, 4, 2, 5));
  EXPECT_TRUE(Point({0, 0}).valid());
  EXPECT_FALSE(Point({-1, 5}).valid());
}

TEST(GeometryTest, PointInWindowIncludesWidthAndHeight) {
  VirtualDesktop desk(1000, 1000);
  VirtualDesktop::WindowParams params;
  params.rect = WindowRect{100, 100, 400, 300};  // 300 x 200
  const auto w = desk.createWindow(params);
  // The point is relative to the window's corner, and x may run from 0 to 300 inclusive, one more
  // position than the window has columns.
  EXPECT_TRUE(screen::pointInWindow(desk, w, 300, 200));
  EXPECT_TRUE(screen::pointInWindow(desk, w, 0, 0));
  EXPECT_FALSE(screen::pointInWindow(desk, w, 301, 10));
  EXPECT_FALSE(screen::pointInWindow(desk, w, -1, 10));
  EXPECT_FALSE(screen::pointInWindow(desk, w, 10, 201));
  desk.destroyWindow(w);
  EXPECT_FALSE(screen::pointInWindow(desk, w, 10, 10));
}

}  // namespace
