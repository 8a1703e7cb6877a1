// The faces' block means, which a reader compares first to leave far faces out: a mean
// taken from the wrong pixels would make it leave out the right face.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tables/kpat/CardTemplates.h"

namespace {

constexpr int k = kpat::CardTemplates::kBlock;

// A picture of pseudo-random bytes, so that a mean of the wrong pixels shows.
platform::PixelView noise(int width, int height, unsigned seed) {
  platform::PixelView picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 3 * width; ++x) {
      seed = seed * 1103515245u + 12345u;
      picture.row(y)[x] = static_cast<std::uint8_t>(seed >> 16);
    }
  return picture;
}

// The mean of one channel over the block (bx, by) of a grid starting at (left, top).
int blockMean(const platform::PixelView& picture, int left, int top, int bx, int by, int channel) {
  int sum = 0;
  for (int y = 0; y < k; ++y)
    for (int x = 0; x < k; ++x) sum += picture.row(top + by * k + y)[3 * (left + bx * k + x) + channel];
  return sum / (k * k);
}

TEST(BlockMeans, AreEachBlocksPixelsAveragedPerChannel) {
  // A width whose rows are padded, and grids starting off the picture's corner.
  const platform::PixelView picture = noise(5 * k + 3, 4 * k + 2, 7);
  struct Grid {
    int left, top, columns, rows;
  };
  for (const Grid& g : {Grid{0, 0, 5, 4}, Grid{3, 2, 5, 4}, Grid{1, 5, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << "grid at " << g.left << "," << g.top);
    std::vector<std::uint8_t> means(static_cast<std::size_t>(g.columns) * g.rows * 3);
    kpat::blockMeans(picture, g.left, g.top, g.columns, g.rows, means.data());
    for (int by = 0; by < g.rows; ++by)
      for (int bx = 0; bx < g.columns; ++bx)
        for (int ch = 0; ch < 3; ++ch)
          EXPECT_EQ(means[(by * g.columns + bx) * 3 + ch], blockMean(picture, g.left, g.top, bx, by, ch));
  }
}

TEST(BlockMeans, AreKeptForEachFaceFromItsCorner) {
  std::array<platform::PixelView, kpat::kCards> faces;
  for (int c = 0; c < kpat::kCards; ++c) faces[c] = noise(6 * k + 1, 9 * k + 2, 100 + c);
  kpat::CardTemplates templates;
  ASSERT_TRUE(templates.set(faces));
  ASSERT_EQ(templates.blockColumns(), 6);
  ASSERT_EQ(templates.blockRows(), 9);
  for (int c : {0, 17, 51})
    for (int by = 0; by < 9; ++by)
      for (int bx = 0; bx < 6; ++bx)
        for (int ch = 0; ch < 3; ++ch)
          EXPECT_EQ(templates.blockMeans(c)[(by * 6 + bx) * 3 + ch], blockMean(faces[c], 0, 0, bx, by, ch));
}

}  // namespace
