/*
 * Paints the dialog's pictures with QPainter and, for wood and cloth, by writing pixels directly,
 * and returns them in a map keyed by resource number. The skin comes first, because each button is
 * painted over a copy of the skin area it will cover, which makes its corners blend in. A button's
 * look and tone select its colours, and the look also decides shadow, grain, bevel and caption
 * offset. Texture comes from a hash of the coordinates instead of a random generator, so repeated
 * runs give the same grain. Skin, buttons and marker are returned without alpha, the icons with
 * it.
 */
#include "tools/uiart/Art.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/SkinLayout.h"

namespace uiart {
namespace {

namespace L = ui::layout;

// Small deterministic noise in [0, 1).
double hashNoise(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow by definition, so large products and negative inputs
  // still give a fixed result for the same x, y and seed.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits are divided by 2^24, so the largest result is 0xFFFFFF / 0x1000000, just below
  // 1.
  return (h & 0xFFFFFF) / double(0x1000000);
}

// Multiplies the three channels by f, rounds and clamps them to 0..255; the result is opaque
// whatever alpha the base had. A channel of 94 with f = 1.1 gives 103.4, stored as 103.
QRgb scaled(QColor base, double f) {
  auto c = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return qRgb(c(base.red()), c(base.green()), c(base.blue()));
}

// Wood with grain running left to right.
void fillWood(QImage& img, const QRect& r, QColor base, int seed) {
  // Both bounds are inclusive, as QRect defines bottom() and right(). The image must have 32-bit
  // pixels, since scan lines are written as QRgb, and r must lie inside it, since nothing is
  // clipped here.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      // Bends the row number by up to 3.7 pixels along x. Points of equal wave share a shade, so
      // the bands run left to right with a slight waver instead of as ruled lines.
      const double wave = y + 2.6 * std::sin(x * 0.043 + seed) + 1.1 * std::sin(x * 0.17 + seed * 1.7);
      const double grain = std::sin(wave * 0.95) * 0.5 + std::sin(wave * 2.3 + seed) * 0.25;
      // Dividing x by 3 gives three neighbouring pixels the same noise, which draws short fibres
      // along the grain instead of single dots.
      const double fine = hashNoise(x / 3, y, seed) - 0.5;
      // Grain stays within 0.75 and fine within 0.5 of zero, so the factor runs from about 0.82 to
      // 0.98: the wood is always somewhat darker than the base colour.
      line[x] = scaled(base, 0.9 + 0.07 * grain + 0.05 * fine);
    }
  }
}

QFont font(int pixelSize, bool bold, double spacing = 0) {
  QFont f(kFontFamily);
  // A size in pixels, not points, keeps the text the same size whatever resolution the paint
  // device reports.
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return f;
}

// Text with a one-pixel emboss (light below) or shadow (dark below).
void embossedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, QColor ink, QColor relief) {
  // The relief goes down first, one pixel lower, so the ink covers all but its lower rim. The
  // painter's font and pen stay changed afterwards.
  p.setFont(f);
  p.setPen(relief);
  p.drawText(r.translated(0, 1), Qt::AlignCenter, text);
  p.setPen(ink);
  p.drawText(r, Qt::AlignCenter, text);
}

// A brass name plate such as the DISPLAY and STATS banners.
void brassPlate(QPainter& p, const QRectF& r, const QString& label, int pixelSize) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(0xf6, 0xdf, 0x8e));
  g.setColorAt(0.45, QColor(0xe0, 0xb8, 0x55));
  g.setColorAt(1, QColor(0xa8, 0x7a, 0x26));
  p.setPen(QPen(QColor(0x5a, 0x3a, 0x0e), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 3.5, 3.5);
  // A translucent light line just under the upper outline, kept 3 pixels short of both ends so
  // that it stays clear of the rounded corners.
  p.setPen(QColor(255, 248, 214, 150));
  p.drawLine(QPointF(r.left() + 3, r.top() + 1.5), QPointF(r.right() - 3, r.top() + 1.5));
  for (double x : {r.left() + 4.5, r.right() - 4.5}) {  // rivets
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7a, 0x55, 0x1a));
    p.drawEllipse(QPointF(x, r.center().y() + 0.5), 1.6, 1.6);
  }
  embossedText(p, r, label, font(pixelSize, true, 1.5), QColor(0x4a, 0x2a, 0x08), QColor(255, 240, 190, 170));
}

// A recessed light panel that status texts are written on.
void parchment(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(0xfb, 0xf3, 0xdc));
  g.setColorAt(1, QColor(0xec, 0xdc, 0xb4));
  p.setPen(QPen(QColor(0x2c, 0x18, 0x08), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 3, 3);
  p.setPen(QColor(0x9c, 0x86, 0x5a, 120));
  p.drawLine(QPointF(r.left() + 2, r.top() + 1.5), QPointF(r.right() - 2, r.top() + 1.5));
}

// A dark line with a lighter one directly below reads as a cut lit from above. Callers pass y
// ending in .5, the centre of a pixel row, so the antialiased lines stay crisp: 7.5 fills rows 7
// and 8.
void groove(QPainter& p, double x1, double x2, double y) {
  p.setPen(QColor(0x24, 0x12, 0x05, 200));
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
  p.setPen(QColor(0xa0, 0x70, 0x40, 110));
  p.drawLine(QPointF(x1, y + 1), QPointF(x2, y + 1));
}

// The text box is twice the glyph size and centred on the point, which leaves room around the
// glyph. Font and pen are left set on the painter, so callers must choose their own before further
// text.
void drawSuit(QPainter& p, const QPointF& centre, double size, const QString& glyph, QColor colour) {
  QFont f("DejaVu Sans");
  f.setPixelSize(static_cast<int>(size));
  p.setFont(f);
  p.setPen(colour);
  p.drawText(QRectF(centre.x() - size, centre.y() - size, 2 * size, 2 * size), Qt::AlignCenter, glyph);
}

void felt(QImage& img, const QRect& r) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The light centre sits 10 pixels above the middle, and the radius follows the width, so the
  // cloth darkens towards the sides.
  QRadialGradient g(QPointF(r.center()) + QPointF(0, -10), r.width() * 0.75);
  g.setColorAt(0, QColor(0x2e, 0x80, 0x4c));
  g.setColorAt(0.7, QColor(0x1f, 0x60, 0x37));
  g.setColorAt(1, QColor(0x14, 0x45, 0x26));
  p.fillRect(r, g);
  // This painter is closed before the pixels are changed directly; a second one is opened for the
  // suits and edges, which must lie on top of the texture.
  p.end();
  for (int y = r.top(); y <= r.bottom(); ++y) {  // cloth texture
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      // The factor runs from 0.96 to just under 1.055. Pixels whose x + y divides by 4 get the
      // extra 0.015, which forms faint diagonal threads.
      const double f = 0.96 + 0.08 * hashNoise(x, y, 7) + ((x + y) % 4 == 0 ? 0.015 : 0);
      line[x] = scaled(QColor(line[x]), f);
    }
  }
  QPainter q(&img);
  q.setRenderHint(QPainter::Antialiasing);
  q.setRenderHint(QPainter::TextAntialiasing);
  // A faint row of the four suits in the middle of the cloth.
  const QString suits[] = {QString(QChar(0x2660)), QString(QChar(0x2665)), QString(QChar(0x2666)),
                           QString(QChar(0x2663))};
  // The suits stand 36 pixels apart, at -54, -18, 18 and 54 from the middle before the half-pixel
  // offset, so the row is centred. An alpha of 22 keeps them barely visible.
  const double cy = r.center().y() + 2;
  for (int i = 0; i < 4; ++i)
    drawSuit(q, QPointF(r.center().x() - 54 + i * 36 + 0.5, cy), 26, suits[i], QColor(255, 255, 255, 22));
  // Inset edge of the well.
  q.setRenderHint(QPainter::Antialiasing, false);
  // These lines lie one pixel outside r, so the image needs that margin around the cloth. Dark
  // above and left with light below and right makes the area look sunken.
  q.setPen(QColor(0x10, 0x08, 0x02));
  q.drawLine(r.left() - 1, r.top() - 1, r.right() + 1, r.top() - 1);
  q.drawLine(r.left() - 1, r.top() - 1, r.left() - 1, r.bottom() + 1);
  q.setPen(QColor(0x9a, 0x6c, 0x40));
  q.drawLine(r.left() - 1, r.bottom() + 1, r.right() + 1, r.bottom() + 1);
  q.drawLine(r.right() + 1, r.top() - 1, r.right() + 1, r.bottom() + 1);
  // A translucent shadow on the first row and column inside the cloth, cast by the upper and left
  // edges.
  q.setPen(QColor(0, 0, 0, 70));
  q.drawLine(r.left(), r.top(), r.right(), r.top());
  q.drawLine(r.left(), r.top(), r.left(), r.bottom());
}

// The plate is a gradient from top to bottom; ink is for the caption and pictogram, shadow for the
// copy one pixel below them.
struct ToneColours {
  QColor top, bottom, ink, shadow;
};

// The disabled look returns before the tone is considered, so disabled buttons share one grey. For
// the others the tone sets the gradient first and the look then alters it.
ToneColours colours(Tone tone, Look look) {
  if (look == Look::Disabled)
    return {QColor(0xc4, 0xc1, 0xbc), QColor(0x8e, 0x8b, 0x86), QColor(0xee, 0xec, 0xe8), QColor(0x6a, 0x68, 0x64)};
  ToneColours c;
  // The empty ink and shadow values are placeholders; both are filled right after the switch, the
  // same for all three tones.
  switch (tone) {
    case Tone::Wood: c = {QColor(0xd2, 0x94, 0x4a), QColor(0x86, 0x4f, 0x20), {}, {}}; break;
    case Tone::Green: c = {QColor(0x6a, 0xb8, 0x5a), QColor(0x2a, 0x6a, 0x2c), {}, {}}; break;
    case Tone::Red: c = {QColor(0xdc, 0x5a, 0x48), QColor(0x86, 0x1c, 0x14), {}, {}}; break;
  }
  c.ink = QColor(0xff, 0xf6, 0xe0);
  c.shadow = QColor(0x2a, 0x14, 0x06, 220);
  // A factor of 118 makes the gradient 18 percent brighter; the ink goes to full white to keep its
  // contrast.
  if (look == Look::Hover) {
    c.top = c.top.lighter(118);
    c.bottom = c.bottom.lighter(118);
    c.ink = QColor(0xff, 0xff, 0xff);
  } else if (look == Look::Pressed) {
    // Swapping puts the dark end on top, which makes the plate look pushed in. Both ends are then
    // darkened: the wood tone's strongest channel at the top goes from 134 to about 120.
    std::swap(c.top, c.bottom);
    c.top = c.top.darker(112);
    c.bottom = c.bottom.darker(105);
  }
  return c;
}

// Small pictograms left of the caption.
enum Symbol { kUp, kDown, kOneStep, kDiamond, kPlay, kStop };

// Draws the shape around c in one colour. It is filled without a pen, so it keeps its exact size,
// and a value outside the enum draws nothing. drawButton calls it twice for an enabled button,
// shadow first.
void drawSymbol(QPainter& p, int symbol, const QPointF& c, QColor ink) {
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  QPainterPath path;
  switch (symbol) {
    case kUp:
      path.moveTo(c + QPointF(-4.5, 2.5));
      path.lineTo(c + QPointF(0, -3));
      path.lineTo(c + QPointF(4.5, 2.5));
      path.closeSubpath();
      break;
    case kDown:
      path.moveTo(c + QPointF(-4.5, -2.5));
      path.lineTo(c + QPointF(0, 3));
      path.lineTo(c + QPointF(4.5, -2.5));
      path.closeSubpath();
      break;
    case kOneStep:
      path.moveTo(c + QPointF(-4, -4.5));
      path.lineTo(c + QPointF(2, 0));
      path.lineTo(c + QPointF(-4, 4.5));
      path.closeSubpath();
      // The bar starts half a pixel right of the triangle's tip. The parts of one path should not
      // overlap, because the default odd-even fill would leave the overlap empty.
      path.addRect(QRectF(c.x() + 2.5, c.y() - 4.5, 2, 9));
      break;
    case kDiamond:
      path.moveTo(c + QPointF(0, -5));
      path.lineTo(c + QPointF(4, 0));
      path.lineTo(c + QPointF(0, 5));
      path.lineTo(c + QPointF(-4, 0));
      path.closeSubpath();
      break;
    case kPlay:
      // Two triangles 5 pixels wide, from -4.5 to 0.5 and from 0.5 to 5.5, so the first tip just
      // touches the second base.
      for (double dx : {-4.5, 0.5}) {
        path.moveTo(c + QPointF(dx, -4.5));
        path.lineTo(c + QPointF(dx + 5, 0));
        path.lineTo(c + QPointF(dx, 4.5));
        path.closeSubpath();
      }
      break;
    case kStop:
      path.addRoundedRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), 1.2, 1.2);
      break;
  }
  p.drawPath(path);
}

// Drops the unused fourth byte. The icons do not pass through here, because this format has no
// alpha and would lose their transparent background.
QImage toRgb24(const QImage& img) { return img.convertToFormat(QImage::Format_RGB888); }

}  // namespace

QImage drawSkin() {
  QImage img(L::kSkinWidth, L::kSkinHeight, QImage::Format_RGB32);
  // Wood covers the whole image first; a new QImage holds undefined pixels, so no area may be left
  // unpainted.
  fillWood(img, img.rect(), QColor(0x5e, 0x37, 0x1a), 3);
  // Felt opens its own painters on the image, so it has to finish before the one below starts: an
  // image takes one active painter at a time. The two-point QRect includes its second corner,
  // hence the - 1.
  felt(img, QRect(QPoint(L::kDisplayX, L::kFeltTop),
                  QPoint(L::kDisplayX + L::kDisplayWidth - 1, L::kFeltBottom)));

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Frame: dark outline with a light inner edge.
  p.setPen(QColor(0x1c, 0x0e, 0x04));
  p.setBrush(Qt::NoBrush);
  // Half-pixel corners put the outline on the outermost pixels: with a width of 227 it runs from
  // 0.5 to 226.5, the centres of the first and last columns.
  p.drawRect(QRectF(0.5, 0.5, L::kSkinWidth - 1, L::kSkinHeight - 1));

  // Banners.
  groove(p, 10, 68, 7.5);
  // The grooves stop 2.5 pixels from the plate, which spans 70.5 to 156.5. A change to the plate's
  // width needs new groove ends on both sides.
  groove(p, 159, 217, 7.5);
  brassPlate(p, QRectF(70.5, L::kDisplayBannerTop + 0.5, 86, L::kDisplayBannerBottom - L::kDisplayBannerTop),
             QStringLiteral("DISPLAY"), 9);
  groove(p, 10, 80, 183.5);
  groove(p, 147, 217, 183.5);
  brassPlate(p, QRectF(84.5, L::kStatsBannerTop + 0.5, 58, L::kStatsBannerBottom - L::kStatsBannerTop),
             QStringLiteral("STATS"), 8);

  // Statistics panel with a divider between the left and right columns.
  parchment(p, QRectF(5.5, L::kStatsTop + 0.5, 218, L::kStatsBottom - L::kStatsTop));
  p.setPen(QColor(0xb8, 0x9e, 0x6a));
  p.drawLine(QPointF(111.5, L::kStatsTop + 4), QPointF(111.5, L::kStatsBottom - 3));

  // Brass rail between the statistics and the buttons.
  {
    // The bottom is an inclusive row, so the height needs the + 1.
    const QRectF rail(4, L::kRailTop, L::kSkinWidth - 8, L::kRailBottom - L::kRailTop + 1);
    QLinearGradient g(rail.topLeft(), rail.bottomLeft());
    g.setColorAt(0, QColor(0xf2, 0xd4, 0x7e));
    g.setColorAt(0.5, QColor(0xc8, 0x97, 0x3c));
    g.setColorAt(1, QColor(0x7e, 0x56, 0x18));
    p.setPen(QPen(QColor(0x3a, 0x22, 0x08), 1));
    p.setBrush(g);
    p.drawRoundedRect(rail, 2.5, 2.5);
    for (double x : {12.0, 113.5, 215.0}) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x6a, 0x46, 0x12));
      p.drawEllipse(QPointF(x, rail.center().y()), 1.8, 1.8);
    }
  }
  // Top edge of the lower part, which is the dialog's top edge when collapsed.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(0x9a, 0x68, 0x3a));
  // Without antialiasing, whole coordinates fill exactly one row. It runs from 1 to width - 2, so
  // the frame's dark side columns stay intact.
  p.drawLine(1, L::kCollapseHeight, L::kSkinWidth - 2, L::kCollapseHeight);
  p.setRenderHint(QPainter::Antialiasing);

  // Four wooden plates, recessed, where the buttons sit.
  for (const auto& s : {L::kShowHintSpot, L::kPlayHintSpot, L::kAutoPlaySpot, L::kCollapseSpot}) {
    // The recess is slightly larger than the button and so shows as a rim around it. drawAll later
    // copies this area as the button's background, so a change here also shows in the button
    // pictures.
    const QRectF r(s.x - 1.5, s.y - 1.5, L::kButtonWidth + 2, L::kButtonHeight + 2);
    p.setPen(QPen(QColor(0x9a, 0x6c, 0x40, 160), 1));
    p.setBrush(QColor(0x2a, 0x16, 0x08));
    p.drawRoundedRect(r.translated(0, 0.8), 7, 7);
    p.setPen(Qt::NoPen);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xa4, 0x6c, 0x34));
    g.setColorAt(1, QColor(0x6e, 0x40, 0x1a));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 5, 5);
  }

  // Status strip at the bottom.
  parchment(p, QRectF(4.5, L::kStatusTop + 0.5, L::kSkinWidth - 9, L::kStatusBottom - L::kStatusTop));
  p.setPen(QColor(0xb8, 0x9e, 0x6a));
  p.drawLine(QPointF(160.5, L::kStatusTop + 4), QPointF(160.5, L::kStatusBottom - 3));
  // The painter must be finished before the image is converted and returned.
  p.end();
  return toRgb24(img);
}

// Paints on a converted copy, so the caller's background is unchanged and still shows outside the
// rounded plate. Positions come from the layout's button size, not from the image, so the
// background must have that size.
QImage drawButton(const QImage& background, const QString& caption, int symbol, Tone tone, Look look) {
  QImage img = background.convertToFormat(QImage::Format_RGB32);
  const ToneColours c = colours(tone, look);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The reduced height leaves room for the shadow: at a button height of 32 the plate ends at
  // 30.5, and the shadow, moved down by 1.5, ends exactly at 32.
  const QRectF plate(1, 1, L::kButtonWidth - 2, L::kButtonHeight - 2.5);

  // Outer shadow and, for the hover look, a warm glow.
  if (look == Look::Hover) {
    // The glow takes the place of the shadow. A pressed button gets neither, since it should seem
    // to lie flat in its recess.
    p.setPen(QPen(QColor(0xff, 0xd8, 0x6a, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(-0.5, -0.5, 0.5, 0.5), 7, 7);
  } else if (look != Look::Pressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(plate.translated(0, 1.5), 6.5, 6.5);
  }

  QLinearGradient g(plate.topLeft(), plate.bottomLeft());
  g.setColorAt(0, c.top);
  g.setColorAt(1, c.bottom);
  p.setPen(QPen(look == Look::Disabled ? QColor(0x5c, 0x5a, 0x56) : QColor(0x2e, 0x16, 0x06), 1));
  p.setBrush(g);
  // Half a pixel inwards puts the one-pixel outline on pixel centres, from 1 to 1.5 at the left,
  // so its straight sides stay sharp.
  const QRectF body = plate.adjusted(0.5, 0.5, -0.5, -0.5);
  p.drawRoundedRect(body, 6, 6);

  // Grain on the plate, clipped to it.
  if (look != Look::Disabled) {
    QPainterPath clip;
    // The clip lies one pixel inside the body, which keeps the grain off the outline.
    clip.addRoundedRect(body.adjusted(1, 1, -1, -1), 5, 5);
    p.setClipPath(clip);
    for (int y = 2; y < L::kButtonHeight - 2; y += 3) {
      // Alpha stays between 4 and 24. The caption's length shifts the pattern, so captions of
      // different length get different grain, while the looks of one button share it and the wood
      // does not jump when the state changes.
      const double alpha = 14 + 10 * std::sin(y * 1.3 + caption.size());
      p.setPen(QColor(0x3a, 0x1c, 0x06, static_cast<int>(alpha)));
      QPainterPath line;
      line.moveTo(0, y + 0.5);
      // Joins points 8 pixels apart and wavers by at most 0.8 pixels. A width of 104 is a multiple
      // of 8, so the line reaches the right edge.
      for (int x = 8; x <= L::kButtonWidth; x += 8) line.lineTo(x, y + 0.5 + 0.8 * std::sin(x * 0.09 + y));
      p.setBrush(Qt::NoBrush);
      p.drawPath(line);
    }
    // Ends the clip, which would otherwise also cut the bevel and the caption.
    p.setClipping(false);
  }

  // Bevel: a light upper edge, or an inner shadow when pressed.
  if (look == Look::Pressed) {
    p.setPen(QPen(QColor(0, 0, 0, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
  } else {
    p.setPen(QPen(QColor(255, 255, 255, look == Look::Disabled ? 110 : 95), 1));
    p.drawLine(QPointF(body.left() + 5, body.top() + 1.5), QPointF(body.right() - 5, body.top() + 1.5));
  }

  // Moves pictogram and caption one pixel right and down while pressed, so they follow the plate.
  const double shift = look == Look::Pressed ? 1 : 0;
  const QFont f = font(12, true, 0.6);
  const QFontMetricsF fm(f);
  const double textWidth = fm.horizontalAdvance(caption);
  // Pictogram, gap and text are centred as one block. With a text width of 70 the total is 86 and
  // left is 9 on a 104-pixel button: the pictogram is centred at 14 and the text starts at 25.
  const double total = 10 + 6 + textWidth;
  const double left = (L::kButtonWidth - total) / 2 + shift;
  const QPointF symbolCentre(left + 5, L::kButtonHeight / 2.0 - 0.5 + shift);
  const QRectF textRect(left + 16, shift, textWidth + 2, L::kButtonHeight - 1);
  // The shadow copy goes under the ink, so it is drawn first. Disabled buttons skip it and look
  // flat.
  if (look != Look::Disabled) drawSymbol(p, symbol, symbolCentre + QPointF(0, 1), c.shadow);
  drawSymbol(p, symbol, symbolCentre, c.ink);
  p.setFont(f);
  if (look != Look::Disabled) {
    p.setPen(c.shadow);
    p.drawText(textRect.translated(0, 1), Qt::AlignVCenter | Qt::AlignLeft, caption);
  }
  p.setPen(c.ink);
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, caption);
  p.end();
  return toRgb24(img);
}

QImage drawMarker() {
  QImage img(23, 23, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  // No antialiasing: white is the transparent colour, so soft edges would fringe.
  const QPolygon diamond({QPoint(11, 0), QPoint(22, 11), QPoint(11, 22), QPoint(0, 11)});
  QLinearGradient g(QPointF(4, 4), QPointF(18, 18));
  g.setColorAt(0, QColor(0xff, 0x5a, 0x46));
  g.setColorAt(1, QColor(0xa8, 0x00, 0x00));
  p.setPen(QColor(0x5c, 0x00, 0x00));
  p.setBrush(g);
  p.drawPolygon(diamond);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xa8, 0x9c));
  p.drawPolygon(QPolygon({QPoint(11, 4), QPoint(15, 8), QPoint(11, 9), QPoint(7, 8)}));
  // The loop below works on the finished pixels. Its distance test matches the diamond: the tip
  // (11, 0) gives 11 and counts as inside, while (1, 1) gives 20 and stays white.
  p.end();
  // Keep the inside opaque: nothing inside the outline may be pure white.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 23; ++x)
      if (std::abs(x - 11) + std::abs(y - 11) <= 11 && img.pixel(x, y) == qRgb(255, 255, 255))
        img.setPixel(x, y, qRgb(254, 254, 254));
  return toRgb24(img);
}

QImage drawAppIcon() {
  QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
  // A new image holds undefined pixels, so it must be cleared before the first shape is blended
  // in.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Draws a card around its own centre, turned clockwise by the angle in degrees. The shadow is
  // the same rectangle one pixel right and down, and save and restore keep the rotation from
  // reaching later drawing.
  auto card = [&p](double angle, QPointF centre, QColor face, QColor edge) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(-16, -22, 34, 46), 5, 5);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(-17, -23, 34, 46), 5, 5);
    p.restore();
  };
  // The back card goes first, so the front one overlaps it.
  card(-14, QPointF(25, 33), QColor(0x3b, 0xb0, 0xa4), QColor(0x1a, 0x5c, 0x56));
  card(10, QPointF(38, 31), QColor(0xfc, 0xfb, 0xf6), QColor(0x55, 0x55, 0x5a));
  p.save();
  // Repeats the position and angle of the front card so that its suit and letter tilt with it; the
  // two places must change together.
  p.translate(38, 31);
  p.rotate(10);
  drawSuit(p, QPointF(0, 2), 30, QString(QChar(0x2660)), QColor(0x22, 0x22, 0x28));
  QFont f = font(11, true);
  p.setFont(f);
  p.setPen(QColor(0xb0, 0x10, 0x10));
  p.drawText(QRectF(-15, -22, 12, 12), Qt::AlignCenter, QStringLiteral("A"));
  p.restore();
  // A gold badge: the assistant's mark.
  QRadialGradient g(QPointF(50, 50), 10);
  // The gradient's centre is one pixel up and left of the disc's, which puts the highlight off
  // centre. The disc spans 41 to 61, the same box the letter is centred in.
  g.setColorAt(0, QColor(0xff, 0xe6, 0x8a));
  g.setColorAt(1, QColor(0xc8, 0x8a, 0x1e));
  p.setPen(QPen(QColor(0x6a, 0x44, 0x08), 1.2));
  p.setBrush(g);
  p.drawEllipse(QPointF(51, 51), 10, 10);
  p.setPen(QColor(0x5a, 0x32, 0x04));
  p.setFont(font(12, true));
  p.drawText(QRectF(41, 41, 20, 20), Qt::AlignCenter, QStringLiteral("M"));
  p.end();
  return img;
}

QImage drawPlayIcon() {
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(QPointF(3, 2), QPointF(13, 14));
  g.setColorAt(0, QColor(0xff, 0x5a, 0x46));
  g.setColorAt(1, QColor(0xb0, 0x08, 0x08));
  p.setPen(QPen(QColor(0x6a, 0x00, 0x00), 1));
  p.setBrush(g);
  p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(13.5, 8), QPointF(4, 13.5)}));
  p.end();
  return img;
}

QImage drawFolderIcon() {
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x8a, 0x5a, 0x08), 1));
  p.setBrush(QColor(0xe8, 0xb8, 0x40));
  QPainterPath back;  // folder back with its tab
  back.moveTo(1.5, 3.5);
  back.lineTo(6, 3.5);
  back.lineTo(7.5, 5);
  back.lineTo(13.5, 5);
  back.lineTo(13.5, 13.5);
  back.lineTo(1.5, 13.5);
  back.closeSubpath();
  // The front is painted later and leans to the right over this shape, so the tab and a strip of
  // the back stay visible and the folder looks open.
  p.drawPath(back);
  QLinearGradient g(QPointF(0, 7), QPointF(0, 14));
  g.setColorAt(0, QColor(0xff, 0xe0, 0x7a));
  g.setColorAt(1, QColor(0xf0, 0xb0, 0x30));
  p.setBrush(g);
  p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13, 13.5), QPointF(1.5, 13.5)}));
  p.end();
  return img;
}

std::map<int, QImage> drawAll() {
  std::map<int, QImage> all;
  // Drawn once and kept, because the button backgrounds are cut from it further down.
  const QImage skin = drawSkin();
  all[156] = skin;
  all[158] = drawMarker();
  all[128] = drawAppIcon();
  all[133] = drawPlayIcon();
  all[134] = drawFolderIcon();

  // One row describes a button and gives the resource number for each of its four looks.
  struct ButtonArt {
    const char* caption;
    int symbol;
    Tone tone;
    L::Spot spot;
    int normal, hover, pressed, disabled;
  };
  // COLLAPSE and EXPAND share a spot, as do AUTOPLAY and STOP, so both of a pair are painted over
  // the same background. The numbers must be unique: assigning to a key twice would silently
  // replace the earlier picture. Six rows of four make 24 entries beside the five above.
  const ButtonArt buttons[] = {
      {"COLLAPSE", kUp, Tone::Wood, L::kCollapseSpot, 138, 139, 140, 160},
      {"EXPAND", kDown, Tone::Wood, L::kCollapseSpot, 141, 142, 143, 161},
      {"PLAY HINT", kOneStep, Tone::Wood, L::kPlayHintSpot, 144, 145, 146, 162},
      {"SHOW HINT", kDiamond, Tone::Wood, L::kShowHintSpot, 147, 148, 149, 163},
      {"AUTOPLAY", kPlay, Tone::Green, L::kAutoPlaySpot, 150, 151, 152, 164},
      {"STOP", kStop, Tone::Red, L::kAutoPlaySpot, 153, 154, 155, 159},
  };
  for (const auto& b : buttons) {
    // Cut from the skin alone, so no look carries traces of another.
    const QImage under = skin.copy(b.spot.x, b.spot.y, L::kButtonWidth, L::kButtonHeight);
    const QString caption = QString::fromLatin1(b.caption);
    all[b.normal] = drawButton(under, caption, b.symbol, b.tone, Look::Normal);
    all[b.hover] = drawButton(under, caption, b.symbol, b.tone, Look::Hover);
    all[b.pressed] = drawButton(under, caption, b.symbol, b.tone, Look::Pressed);
    all[b.disabled] = drawButton(under, caption, b.symbol, b.tone, Look::Disabled);
  }
  return all;
}

}  // namespace uiart
