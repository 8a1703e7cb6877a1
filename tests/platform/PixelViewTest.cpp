/*
 * Checks the in-memory picture PixelView (row padding, byte order, bounds, cropping) and the
 * reading and writing of PNG files into it. The tests paint small pictures with known colours and
 * compare single pixels, or whole views with ==. Files go into the build folder and are removed
 * again by the test that wrote them. Refused input must leave the target view as it was, so one
 * view is carried through several failing reads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PixelView.h"
#include "platform/Png.h"

using platform::Colour;
using platform::makeColour;
using platform::PixelView;

TEST(PixelViewTest, NewViewIsBlackWithPaddedRows) {
  PixelView v(5, 3);
  EXPECT_EQ(v.stride(), 16u);  // 15 bytes padded to 16
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(v.pixel(x, y), 0u);
  // One side of zero or less is enough to make a view empty, whatever the other is.
  EXPECT_TRUE(PixelView(0, 7).empty());
  EXPECT_TRUE(PixelView(-3, 7).empty());
}

TEST(PixelViewTest, StoresBlueGreenRedBytes) {
  PixelView v(2, 2);
  v.setPixel(1, 1, makeColour(10, 20, 30));
  // Three bytes to a pixel, so 3 bytes into row 1 is the pixel at x 1.
  const std::uint8_t* p = v.row(1) + 3;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  // As a number the colour has red in its lowest byte: 30, 20, 10 are 0x1E, 0x14, 0x0A from high
  // to low. In memory the row starts with blue instead.
  EXPECT_EQ(v.pixel(1, 1), 0x001E140Au);
}

TEST(PixelViewTest, OutsideReadsBlackAndWritesAreIgnored) {
  PixelView v(3, 3);
  // With white everywhere inside, a 0 read back below cannot be a pixel of the view, and a stray
  // black write could show.
  v.fill(makeColour(255, 255, 255));
  v.setPixel(-1, 0, 0);
  v.setPixel(3, 0, 0);
  EXPECT_EQ(v.pixel(-1, 0), 0u);
  EXPECT_EQ(v.pixel(0, 3), 0u);
  EXPECT_EQ(v.pixel(2, 2), 0x00FFFFFFu);
}

TEST(PixelViewTest, CropIsInclusiveAndBlackOutsideTheSource) {
  PixelView v(4, 4);
  v.fill(makeColour(1, 2, 3));
  // Both corners belong to the cut, so equal corners give one pixel, not none.
  PixelView one = v.crop(2, 2, 2, 2);
  EXPECT_EQ(one.width(), 1);
  EXPECT_EQ(one.height(), 1);
  EXPECT_EQ(one.pixel(0, 0), makeColour(1, 2, 3));

  // Width is 5 - 2 + 1 = 4 and height 4 - (-1) + 1 = 6. Pixel (x, y) of the cut is (x + 2, y - 1)
  // of the source, so (1, 4) is the source's last pixel (3, 3), while (2, 1) would be (4, 0), one
  // column too far.
  PixelView beyond = v.crop(2, -1, 5, 4);
  ASSERT_EQ(beyond.width(), 4);
  ASSERT_EQ(beyond.height(), 6);
  EXPECT_EQ(beyond.pixel(0, 0), 0u);               // above the source
  EXPECT_EQ(beyond.pixel(0, 1), makeColour(1, 2, 3));
  EXPECT_EQ(beyond.pixel(1, 4), makeColour(1, 2, 3));
  EXPECT_EQ(beyond.pixel(2, 1), 0u);               // right of the source
  EXPECT_EQ(beyond.pixel(1, 5), 0u);               // below the source

  // A right edge left of the left edge gives an empty view, and so does a width of two billion and
  // one, whose bytes would not fit a 32-bit size.
  EXPECT_TRUE(v.crop(3, 0, 2, 0).empty());
  EXPECT_TRUE(v.crop(0, 0, 2000000000, 0).empty());
}

// Cutting into a view that held another picture (of the same size, larger, or the
// source itself) gives the same as a fresh crop: nothing of the old pixels stays.
TEST(PixelViewTest, CropIntoAReusedViewEqualsAFreshCrop) {
  PixelView v(5, 4);
  // Each pixel gets a colour of its own, so a cut shifted by one column or row cannot compare
  // equal.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) v.setPixel(x, y, makeColour(10 * x, 20 * y, 7));
  // In order: wholly inside, past the left, right and bottom edges, the entire picture, and an
  // empty cut.
  const struct { int left, top, right, bottom; } rects[] = {{1, 1, 3, 2}, {-1, 2, 5, 5}, {0, 0, 4, 3}, {3, 0, 2, 0}};
  for (const auto& r : rects) {
    const PixelView fresh = v.crop(r.left, r.top, r.right, r.bottom);
    PixelView reused(7, 6);
    // The source has 7 as blue in each pixel, so any pixel left over from this fill makes the
    // comparison fail.
    reused.fill(makeColour(200, 201, 202));
    v.cropInto(r.left, r.top, r.right, r.bottom, reused);
    EXPECT_TRUE(reused == fresh) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    PixelView self = v;
    // Source and target are the same object here, so its pixels must not be lost before they are
    // copied. The second cut is even wider than the source, 7 columns against 5.
    self.cropInto(r.left, r.top, r.right, r.bottom, self);
    EXPECT_TRUE(self == fresh) << "into itself";
  }
}

TEST(PngTest, RoundTripKeepsEveryPixel) {
  PixelView v(7, 5);
  // The largest values are 180, 200 and 110, so each channel fits a byte without wrapping.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) v.setPixel(x, y, makeColour(x * 30, y * 50, (x + y) * 11));
  // A name beyond ASCII: paths are UTF-8 on every system.
  const std::string path = std::string(MIVEX_BINARY_DIR) + "/pixelview_roundtrip \xc3\xa9.png";
  std::string error;
  ASSERT_TRUE(platform::writePngFile(path, v, &error)) << error;
  // A path built from char8_t text is read as UTF-8 on every system, whereas plain char text is
  // taken in the system's own encoding on Windows. This finds the file by its true name,
  // independently of readPngFile.
  const std::filesystem::path named(std::u8string(path.begin(), path.end()));
  EXPECT_TRUE(std::filesystem::exists(named)) << "written under another name";
  PixelView back;
  ASSERT_TRUE(platform::readPngFile(path, back, &error)) << error;
  EXPECT_TRUE(back == v);
  std::filesystem::remove(named);
}

TEST(PngTest, GarbageAndTruncatedFilesAreRefusedWithoutTouchingTheView) {
  PixelView v(3, 3);
  v.fill(makeColour(9, 9, 9));
  const std::string path = std::string(MIVEX_BINARY_DIR) + "/pixelview_good.png";
  ASSERT_TRUE(platform::writePngFile(path, v));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as the declaration
  // of a function.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());

  // A size other than the 3 x 3 of the file, so that a refused read that changed the view would
  // show in its width.
  PixelView out(1, 1);
  std::string error;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // Half of the file still begins like a proper PNG, so it is the missing rest that has to be
  // noticed.
  EXPECT_FALSE(platform::readPngMemory(data, bytes.size() / 2, out, &error));
  EXPECT_FALSE(error.empty());
  const unsigned char junk[] = "this is not a picture at all";
  EXPECT_FALSE(platform::readPngMemory(junk, sizeof junk, out));
  EXPECT_FALSE(platform::readPngFile("/nonexistent/dir/x.png", out, &error));
  EXPECT_EQ(out.width(), 1);
  // The same bytes in full are accepted, which shows that the cut alone caused the first refusal.
  ASSERT_TRUE(platform::readPngMemory(data, bytes.size(), out));
  EXPECT_TRUE(out == v);
}

TEST(PngTest, AlphaIsCompositedOntoBlack) {
  // 3 x 1 RGBA: white fully transparent, (10, 20, 30) opaque, (200, 100, 50) half.
  const unsigned char rgba[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
      0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1b, 0xe0, 0x14,
      0xb4, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0x3f,
      0x03, 0x97, 0x88, 0xdc, 0xff, 0x13, 0x29, 0x46, 0x0d, 0x00, 0x2c, 0xa7, 0x06, 0x17, 0xc9, 0x96,
      0xca, 0xdd, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  PixelView v;
  std::string error;
  ASSERT_TRUE(platform::readPngMemory(rgba, sizeof rgba, v, &error)) << error;
  ASSERT_EQ(v.width(), 3);
  // If alpha were merely dropped, this pixel would come out white.
  EXPECT_EQ(v.pixel(0, 0), makeColour(0, 0, 0));
  EXPECT_EQ(v.pixel(1, 0), makeColour(10, 20, 30));
  const Colour half = v.pixel(2, 0);
  // On black, half alpha halves each channel: 200, 100, 50 become 100, 50, 25. The tolerance of 1
  // is there because 255 has no exact half.
  EXPECT_NEAR(platform::redOf(half), 100, 1);
  EXPECT_NEAR(platform::greenOf(half), 50, 1);
  EXPECT_NEAR(platform::blueOf(half), 25, 1);
}
