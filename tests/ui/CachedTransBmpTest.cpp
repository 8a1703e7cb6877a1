// A prepared picture follows the pixels it is made from, however they changed.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/PixelView.h"
#include "ui/CachedTransBmp.h"

namespace {

constexpr QRgb kBlue = 0xFF2040C0;

// The picture drawn at (0, 0) on blue: white pixels show the blue.
QImage drawn(const CTransBmp& picture, int w, int h) {
  QImage canvas(w, h, QImage::Format_RGB32);
  canvas.fill(kBlue);
  QPainter p(&canvas);
  picture.DrawTransparent(p, 0, 0);
  p.end();
  return canvas;
}

TEST(CachedTransBmpTest, PictureFollowsEveryChangeOfItsSource) {
  CachedTransBmp cache;
  platform::PixelView view(4, 3);
  view.fill(platform::makeColour(10, 200, 30));
  EXPECT_EQ(drawn(cache.Of(view), 4, 3).pixel(2, 1), qRgb(10, 200, 30));

  // Changes in place, of one pixel: the same object, the same size.
  struct Step {
    int x, y;
    platform::Colour colour;
    QRgb shown;
  } steps[] = {
      {2, 1, platform::makeColour(90, 80, 70), qRgb(90, 80, 70)},
      {2, 1, platform::makeColour(255, 255, 255), kBlue},  // white is left out
      {3, 2, platform::makeColour(1, 2, 3), qRgb(1, 2, 3)},
  };
  for (const Step& s : steps) {
    view.setPixel(s.x, s.y, s.colour);
    EXPECT_EQ(drawn(cache.Of(view), 4, 3).pixel(s.x, s.y), s.shown) << s.x << "," << s.y;
  }
  // Another size, then nothing at all.
  platform::PixelView wider(6, 3);
  wider.fill(platform::makeColour(5, 6, 7));
  EXPECT_EQ(cache.Of(wider).Width(), 6);
  EXPECT_EQ(drawn(cache.Of(wider), 6, 3).pixel(5, 2), qRgb(5, 6, 7));
  EXPECT_TRUE(cache.Of(platform::PixelView()).IsEmpty());
}

}  // namespace
