// Pictures drawn with white as the transparent colour.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/CTransBmp.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF2040C0;
constexpr QRgb kRed = 0xFFC02020;

QImage filled(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// Draws `picture` onto a blue square canvas at (5, 5).
QImage drawOnBlue(const CTransBmp& picture, int stretchTo = 0, int canvasSize = 20) {
  QImage canvas = filled(canvasSize, canvasSize, kBlue);
  QPainter p(&canvas);
  if (stretchTo > 0)
    picture.DrawTransparentStretched(p, 5, 5, stretchTo, stretchTo);
  else
    picture.DrawTransparent(p, 5, 5);
  p.end();
  return canvas;
}

int countPixels(const QImage& img, QRgb colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
  return n;
}

}  // namespace

TEST(TransBmp, WhiteSquareDrawsNothing) {
  CTransBmp bmp;
  bmp.SetImage(filled(8, 8, kWhite));
  EXPECT_EQ(drawOnBlue(bmp), filled(20, 20, kBlue));
  EXPECT_EQ(drawOnBlue(bmp, 12), filled(20, 20, kBlue));
}

TEST(TransBmp, WhiteBorderDrawsOnlyTheInside) {
  QImage img = filled(8, 8, kWhite);
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) img.setPixel(x, y, kRed);
  CTransBmp bmp;
  bmp.SetImage(img);
  const QImage out = drawOnBlue(bmp);
  EXPECT_EQ(countPixels(out, kRed), 16);
  EXPECT_EQ(countPixels(out, kBlue), 400 - 16);
  EXPECT_EQ(out.pixel(7, 7), kRed);    // inner top-left at (5 + 2, 5 + 2)
  EXPECT_EQ(out.pixel(10, 10), kRed);  // inner bottom-right
  EXPECT_EQ(out.pixel(6, 6), kBlue);   // border left out
  EXPECT_EQ(out.pixel(11, 11), kBlue);
}

TEST(TransBmp, StretchedDrawingScalesTheInside) {
  QImage img = filled(8, 8, kWhite);
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) img.setPixel(x, y, kRed);
  CTransBmp bmp;
  bmp.SetImage(img);
  const QImage out = drawOnBlue(bmp, 16);  // twice the size: inside 8 x 8 at (9, 9)
  EXPECT_EQ(out.pixel(12, 12), kRed);
  EXPECT_EQ(out.pixel(6, 6), kBlue);
  EXPECT_EQ(out.pixel(19, 19), kBlue);
}

TEST(TransBmp, NearWhiteIsNotTransparent) {
  CTransBmp bmp;
  bmp.SetImage(filled(2, 2, 0xFFFEFEFE));
  EXPECT_EQ(countPixels(drawOnBlue(bmp), 0xFFFEFEFE), 4);
}

TEST(TransBmp, MissingResourceIsEmptyAndDrawsNothing) {
  CTransBmp bmp;
  EXPECT_FALSE(bmp.LoadResource(99999));
  EXPECT_TRUE(bmp.IsEmpty());
  EXPECT_EQ(drawOnBlue(bmp), filled(20, 20, kBlue));
}

TEST(TransBmp, MarkerIsARedDiamondOnWhite) {
  CTransBmp marker;
  ASSERT_TRUE(marker.LoadResource(158));
  EXPECT_EQ(marker.Width(), 23);
  EXPECT_EQ(marker.Height(), 23);
  const QImage out = drawOnBlue(marker, 0, 40);
  EXPECT_EQ(out.pixel(5, 5), kBlue);  // the white corners are left out
  EXPECT_EQ(out.pixel(5 + 22, 5 + 22), kBlue);
  EXPECT_EQ(countPixels(out, kWhite), 0);
  const QRgb centre = out.pixel(5 + 11, 5 + 14);
  EXPECT_GT(qRed(centre), 120);
  EXPECT_LT(qGreen(centre), 80);
  EXPECT_LT(qBlue(centre), 80);
}

namespace {

// A picture with colours everywhere and white patches, like the table's.
QImage patchwork(int w, int h, unsigned seed) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned v = (x * 2654435761u) ^ (y * 40503u) ^ seed;
      img.setPixel(x, y, (x / 17 + y / 11) % 5 == 0 ? kWhite : (0xFF000000u | (v & 0xFFFFFF)));
    }
  return img;
}

// What stretching the picture straight onto the canvas gives, the reference the
// kept stretched picture must match pixel for pixel.
QImage stretchedStraightOn(const QImage& picture, const QRect& target, const QTransform& transform) {
  QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < masked.height(); ++y)
    for (int x = 0; x < masked.width(); ++x)
      if ((masked.pixel(x, y) | 0xFF000000u) == kWhite) masked.setPixel(x, y, 0u);
  QImage canvas = filled(240, 200, kBlue);
  QPainter p(&canvas);
  p.setTransform(transform);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, masked.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return canvas;
}

QImage drawnStretched(const CTransBmp& bmp, const QRect& target, const QTransform& transform) {
  QImage canvas = filled(240, 200, kBlue);
  QPainter p(&canvas);
  p.setTransform(transform);
  bmp.DrawTransparentStretched(p, target.x(), target.y(), target.width(), target.height());
  return canvas;
}

}  // namespace

// The stretched picture is kept for the next paint at the same size; every paint
// must still show what stretching straight onto the canvas shows, also after the
// picture or the size changed, and under a painter that scales.
TEST(TransBmp, KeptStretchedPictureDrawsWhatStretchingStraightOnDraws) {
  const QImage first = patchwork(614, 490, 1);
  const QImage second = patchwork(614, 490, 2);
  const QRect table(1, 6, 210, 160);
  const QRect larger(3, 4, 220, 180);
  const QTransform none;
  const QTransform doubled = QTransform::fromScale(2, 2);
  CTransBmp bmp;
  bmp.SetImage(first);
  struct Step {
    const char* what;
    const QImage* picture;  // set before drawing when not null
    QRect target;
    QTransform transform;
    const QImage* expectedPicture;
  };
  const Step steps[] = {
      {"first paint", nullptr, table, none, &first},
      {"the same paint again", nullptr, table, none, &first},
      {"another picture", &second, table, none, &second},
      {"another size", nullptr, larger, none, &second},
      {"a scaling painter", nullptr, QRect(1, 2, 100, 80), doubled, &second},
      {"back to the table's size", nullptr, table, none, &second},
  };
  for (const Step& step : steps) {
    if (step.picture != nullptr) bmp.SetImage(*step.picture);
    EXPECT_EQ(drawnStretched(bmp, step.target, step.transform),
              stretchedStraightOn(*step.expectedPicture, step.target, step.transform))
        << step.what;
  }
}
