#include <gtest/gtest.h>

#include <cstdio>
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
  EXPECT_TRUE(PixelView(0, 7).empty());
  EXPECT_TRUE(PixelView(-3, 7).empty());
}

TEST(PixelViewTest, StoresBlueGreenRedBytes) {
  PixelView v(2, 2);
  v.setPixel(1, 1, makeColour(10, 20, 30));
  const std::uint8_t* p = v.row(1) + 3;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  EXPECT_EQ(v.pixel(1, 1), 0x001E140Au);
}

TEST(PixelViewTest, OutsideReadsBlackAndWritesAreIgnored) {
  PixelView v(3, 3);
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
  PixelView one = v.crop(2, 2, 2, 2);
  EXPECT_EQ(one.width(), 1);
  EXPECT_EQ(one.height(), 1);
  EXPECT_EQ(one.pixel(0, 0), makeColour(1, 2, 3));

  PixelView beyond = v.crop(2, -1, 5, 4);
  ASSERT_EQ(beyond.width(), 4);
  ASSERT_EQ(beyond.height(), 6);
  EXPECT_EQ(beyond.pixel(0, 0), 0u);               // above the source
  EXPECT_EQ(beyond.pixel(0, 1), makeColour(1, 2, 3));
  EXPECT_EQ(beyond.pixel(1, 4), makeColour(1, 2, 3));
  EXPECT_EQ(beyond.pixel(2, 1), 0u);               // right of the source
  EXPECT_EQ(beyond.pixel(1, 5), 0u);               // below the source

  EXPECT_TRUE(v.crop(3, 0, 2, 0).empty());
  EXPECT_TRUE(v.crop(0, 0, 2000000000, 0).empty());
}

TEST(PngTest, RoundTripKeepsEveryPixel) {
  PixelView v(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) v.setPixel(x, y, makeColour(x * 30, y * 50, (x + y) * 11));
  const std::string path = std::string(MIVEX_BINARY_DIR) + "/pixelview_roundtrip.png";
  std::string error;
  ASSERT_TRUE(platform::writePngFile(path, v, &error)) << error;
  PixelView back;
  ASSERT_TRUE(platform::readPngFile(path, back, &error)) << error;
  EXPECT_TRUE(back == v);
  std::remove(path.c_str());
}

TEST(PngTest, GarbageAndTruncatedFilesAreRefusedWithoutTouchingTheView) {
  PixelView v(3, 3);
  v.fill(makeColour(9, 9, 9));
  const std::string path = std::string(MIVEX_BINARY_DIR) + "/pixelview_good.png";
  ASSERT_TRUE(platform::writePngFile(path, v));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());

  PixelView out(1, 1);
  std::string error;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  EXPECT_FALSE(platform::readPngMemory(data, bytes.size() / 2, out, &error));
  EXPECT_FALSE(error.empty());
  const unsigned char junk[] = "this is not a picture at all";
  EXPECT_FALSE(platform::readPngMemory(junk, sizeof junk, out));
  EXPECT_FALSE(platform::readPngFile("/nonexistent/dir/x.png", out, &error));
  EXPECT_EQ(out.width(), 1);
  ASSERT_TRUE(platform::readPngMemory(data, bytes.size(), out));
  EXPECT_TRUE(out == v);
}
