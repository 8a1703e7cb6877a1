// The renderer: the same scene always gives the same bytes, the noise option stays
// within its bound and follows its seed, zoom scales the page, and out-of-range
// scene values are drawn safely.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "sim/render/Renderer.h"
#include "tests/simrender/Pages.h"

using namespace simrender_test;

namespace {

// Each scene is drawn twice and the pages compared, first without noise and then with a fixed
// noise seed, so the noise too must depend on the scene alone. Seed 4 adds the pop-up to cover
// that drawing path.
TEST(Renderer, SameSceneSameBytes) {
  for (std::uint32_t seed : {3u, 4u}) {
    sim::Scene scene = randomTable(seed);
    scene.popupShown = seed == 4;
    EXPECT_TRUE(draw(scene) == draw(scene));
    scene.noise = 9;
    scene.noiseSeed = 77;
    EXPECT_TRUE(draw(scene) == draw(scene));
  }
}

TEST(Renderer, NoiseStaysWithinItsBoundAndFollowsItsSeed) {
  sim::Scene scene = randomTable(5);
  const platform::PixelView clean = draw(scene);
  scene.noise = 6;
  scene.noiseSeed = 1;
  const platform::PixelView noisy = draw(scene);
  int changed = 0, worst = 0;
  // Both pages are compared byte by byte, three channel bytes to a pixel, so one pixel can add up
  // to 3 to the count.
  for (int y = 0; y < clean.height(); ++y)
    for (int i = 0; i < 3 * clean.width(); ++i) {
      const int d = std::abs(clean.row(y)[i] - noisy.row(y)[i]);
      worst = std::max(worst, d);
      changed += d != 0;
    }
  EXPECT_LE(worst, 6);
  // Together with the line above this pins the largest change to exactly 6: noise that is weaker
  // than asked for fails as well as noise that is too strong.
  EXPECT_EQ(worst, 6);
  EXPECT_GT(changed, clean.width() * clean.height());  // most channels move
  scene.noiseSeed = 2;
  EXPECT_FALSE(draw(scene) == noisy);
}

TEST(Renderer, ZoomScalesThePage) {
  const sim::Scene scene = randomTable(6);
  const platform::PixelView page = draw(scene);
  platform::PixelView same;
  sim::drawPageZoomed(scene, 1.0, same);
  EXPECT_TRUE(same == page);

  platform::PixelView big;
  sim::drawPageZoomed(scene, 1.5, big);
  ASSERT_EQ(big.width(), 1272);
  ASSERT_EQ(big.height(), 900);
  // Zooming repeats the nearest source pixel without blending, so colours must be equal: (41, 37)
  // on the large page comes from (27, 24), the fractions of 27.33 and 24.67 being dropped.
  for (int y = 0; y < big.height(); y += 37)
    for (int x = 0; x < big.width(); x += 41) ASSERT_EQ(big.pixel(x, y), page.pixel(int(x / 1.5), int(y / 1.5)));

  platform::PixelView small;
  sim::drawPageZoomed(scene, 0.8, small);
  // The page is 848 by 600, and 848 * 0.8 = 678.4 loses its fraction.
  EXPECT_EQ(small.width(), 678);
  EXPECT_EQ(small.height(), 480);

  // An unusable zoom gives the page at its normal size. NaN has its own case because every ordered
  // comparison with it is false.
  for (double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), 1e9}) {
    platform::PixelView out;
    sim::drawPageZoomed(scene, bad, out);
    EXPECT_TRUE(out == page) << bad;
  }
}

TEST(Renderer, OutOfRangeSceneValuesAreDrawnSafely) {
  sim::Scene scene = screenScene(sim::Screen::Table);
  // The ranks cycle through 1 to 13 and stay valid, so here the length of the column is the one
  // thing out of range.
  for (int i = 0; i < 30; ++i) scene.columns[0].push_back({1 + i % 13, 'S', true});  // more than the slots
  scene.columns[1] = {{0, 'S', true}, {14, 'H', true}, {-3, 'X', true}, {5, '?', true}};
  scene.freeCells[0] = {99, 'Z', true};
  scene.selection = {sim::SceneSelection::Kind::Column, 9, -4};
  scene.dealNumber = -5;
  scene.moves = 2000000000;
  scene.noise = 100000;
  const platform::PixelView page = draw(scene);
  EXPECT_EQ(page.width(), sim::kPageWidth);
  EXPECT_EQ(page.height(), sim::kPageHeight);
}

}  // namespace
