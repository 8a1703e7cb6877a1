/*
 * Paints backdrops, panel frames, corner blocks, icons and buttons onto a Canvas. Whole-pixel work
 * goes through box, outline and bevel, whose right and bottom edges are inclusive; curved shapes
 * go through Canvas::fill in continuous coordinates, where pixel r ends at r + 1. drawButton takes
 * a button's rectangle from the layout code and hands several cases to pinkBarButton, faceButton
 * or siteButton, which get their wording from label. Later paint covers earlier paint on the
 * shared canvas, so the order of statements decides what is seen.
 */
#include "tools/simart/Parts.h"

#include <algorithm>
#include <cmath>

#include "sim/render/ArtLayout.h"

namespace simart {

using sim::Button;
using sim::Rect;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Fills the whole-pixel box [l, r] x [t, b] (inclusive).
void box(Canvas& c, int l, int t, int r, int b, Rgb colour) {
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) c.set(x, y, colour);
}

// One-pixel outline of the inclusive box.
void outline(Canvas& c, int l, int t, int r, int b, Rgb colour) {
  for (int x = l; x <= r; ++x) c.set(x, t, colour), c.set(x, b, colour);
  for (int y = t; y <= b; ++y) c.set(l, y, colour), c.set(r, y, colour);
}

// Raised bevel: light top/left, dark bottom/right lines inside the box.
void bevel(Canvas& c, int l, int t, int r, int b, Rgb light, Rgb dark) {
  for (int x = l; x <= r; ++x) c.set(x, t, light), c.set(x, b, dark);
  // The sides go on after the top and bottom rows, so the bottom-left pixel ends up light and the
  // top-right one dark.
  for (int y = t; y <= b; ++y) c.set(l, y, light), c.set(r, y, dark);
}

void pill(Canvas& c, double l, double t, double r, double b, double radius, const Paint& paint) {
  // The integers are the pixel window handed to fill. int() cuts off fractions, so the window is
  // widened to keep an edge such as 20.5 inside it.
  c.fill(roundedRect(l, t, r, b, radius), paint, int(l) - 1, int(t) - 1, int(r) + 2, int(b) + 2);
}

// A gold knob with a dark rim and a highlight.
void knob(Canvas& c, double cx, double cy, double radius) {
  // The window allows for the rim, which reaches 0.9 past the radius: with cx 100.5 and radius 3.3
  // the rim ends at 104.7 and r is 106.
  const int l = int(cx - radius) - 2, t = int(cy - radius) - 2;
  const int r = int(cx + radius) + 3, b = int(cy + radius) + 3;
  c.fill(ellipse(cx, cy, radius + 0.9, radius + 0.9), solid(rgb(52, 30, 8)), l, t, r, b);
  c.fill(ellipse(cx, cy, radius, radius), verticalGradient(cy - radius, cy + radius, rgb(252, 222, 120), rgb(176, 122, 26)), l, t, r, b);
  c.fill(ellipse(cx - radius * 0.35, cy - radius * 0.35, radius * 0.3, radius * 0.3), solid(rgb(255, 248, 214)), l, t, r, b);
}

// Wording for the buttons drawn by the shared helpers. The default covers buttons such as
// TableNewGame, whose text drawButton writes itself, so a button newly routed to a helper needs a
// case here or its label comes out blank.
std::u32string label(Button b) {
  switch (b) {
    case Button::ReadyDeal: return U"DEAL";
    case Button::ScorePlayAgain: return U"PLAY AGAIN";
    case Button::WonContinue: return U"CONTINUE";
    case Button::ScoreBonus: return U"BONUS";
    case Button::InterContinue: return U"CONTINUE";
    case Button::InterContinueGame: return U"CONTINUE GAME";
    case Button::InterBackToGame: return U"BACK TO GAME";
    default: return U"";
  }
}

// Works from the patch rectangle, not the button's own rectangle. A non-zero look changes the
// palette but not the geometry, so both looks cover the same pixels.
void pinkBarButton(Canvas& c, const Fonts& fonts, Button b, int look) {
  const Rect p = sim::art::buttonPatchRect(b);
  const double l = p.left + 1, t = p.top + 1, r = l + 113, bt = t + 42;
  const Rgb body0 = look ? rgb(150, 60, 160) : rgb(124, 44, 132);
  const Rgb body1 = look ? rgb(104, 36, 118) : rgb(84, 26, 96);
  // The bar: eleven rows, a light upper half over a deeper lower half.
  const Rgb barLight = look ? rgb(255, 116, 184) : rgb(252, 138, 186);
  const Rgb barDeep = look ? rgb(204, 34, 114) : rgb(228, 70, 138);
  pill(c, l, t, r, bt, 7, verticalGradient(t, bt, body0, body1));
  // Cutting away what lies from t + 11 down leaves the top of the same rounded body, so the bar
  // keeps the body's corners. The paint switches at t + 5, giving five light rows and six deep
  // ones.
  c.fill(subtract(roundedRect(l, t, r, bt, 7), [=](double, double y) { return y >= t + 11; }),
         [=](double, double y) { return y < t + 5 ? barLight : barDeep; }, int(l), int(t), int(r) + 1, int(t) + 12);
  drawTextCentred(c, fonts, Fonts::Face::SansBold, 8.5, U"\u2666 PLAY FREECELL \u2666", (l + r) / 2, t + 9, rgb(255, 255, 255), 0.3);
  drawTextCentred(c, fonts, Fonts::Face::SansBold, 14, label(b), (l + r) / 2, t + 32, rgb(255, 240, 250));
}

// Blue button with a round face on its left: the face fills (fl, ft, fw x fh).
void faceButton(Canvas& c, const Fonts& fonts, Button b, int look, int fl, int ft, int fw, int fh, bool star) {
  const Rect p = sim::art::buttonPatchRect(b);
  const double cx = fl + fw / 2.0, cy = ft + fh / 2.0;
  const Rgb pillTop = look ? rgb(70, 120, 210) : rgb(40, 88, 176);
  const Rgb pillBottom = look ? rgb(40, 84, 170) : rgb(22, 54, 128);
  // The bar begins at the face's centre, so the disc painted later hides its left end. A face 39
  // high gives a bar 31 high with radius 15.5, which makes the right end a half circle.
  pill(c, cx, cy - fh / 2.0 + 4, p.right - 1, cy + fh / 2.0 - 4, (fh - 8) / 2.0,
       verticalGradient(cy - fh / 2.0, cy + fh / 2.0, pillTop, pillBottom));
  const double size = b == Button::ScoreBonus ? 10.5 : 13;
  // The label is centred between the face's right edge and the patch's right edge. Text is placed
  // by its baseline, so it is lowered by 0.36 of its size, 4.68 pixels at size 13, to look centred
  // in height.
  drawTextCentred(c, fonts, Fonts::Face::SansBold, size, label(b), (cx + fw / 2.0 + p.right) / 2 + 1, cy + size * 0.36,
                  rgb(255, 255, 255));
  // The gold disc shows as a 2.2-pixel rim once the blue one is laid over it.
  c.fill(ellipse(cx, cy, fw / 2.0, fh / 2.0), solid(rgb(236, 196, 92)), fl - 1, ft - 1, fl + fw + 1, ft + fh + 1);
  c.fill(ellipse(cx, cy, fw / 2.0 - 2.2, fh / 2.0 - 2.2),
         verticalGradient(ft, ft + fh, look ? rgb(120, 190, 255) : rgb(80, 160, 240), look ? rgb(40, 110, 210) : rgb(24, 76, 180)),
         fl, ft, fl + fw, ft + fh);
  c.fill(ellipse(cx, cy - fh * 0.22, fw * 0.32, fh * 0.16), solid(rgb(255, 255, 255)), fl, ft, fl + fw, ft + fh, 0.35);
  if (star) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
      // Ten points 36 degrees apart alternate between radius 10.0 and 4.2. Starting at minus a
      // quarter turn puts a long point at the top, because y grows downwards; i = 5 is the short
      // point at the bottom.
      const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? 4.2 : 10.0;
      pts.push_back({cx + rr * std::cos(a), cy + 1 + rr * std::sin(a)});
    }
    c.fill(polygon(pts), solid(rgb(255, 236, 120)), fl, ft, fl + fw, ft + fh);
  } else {
    // The tip reaches 9 pixels right and the back 5 left, which keeps the triangle's centre of
    // mass a third of a pixel from cx.
    c.fill(polygon({{cx - 5, cy - 9}, {cx - 5, cy + 9}, {cx + 9, cy}}), solid(rgb(255, 255, 255)), fl, ft, fl + fw, ft + fh);
  }
}

// The caller supplies the text centre, so that the label can move aside when playIcon adds a disc
// at the left.
void siteButton(Canvas& c, const Fonts& fonts, Button b, int look, Rgb normal, Rgb hover, double textCx, bool playIcon) {
  const Rect r = sim::buttonRect(b);
  const Rgb base = look ? hover : normal;
  // Glossy: a light upper half meets a deeper lower half in a sharp line through
  // the middle of the label.
  const Rgb light = mix(base, rgb(255, 255, 255), 0.35), deep = mix(base, rgb(0, 0, 0), 0.2);
  // With rows 100 to 139 this is 120, so 20 light rows lie over 20 deep ones; with an odd number
  // of rows the extra one is deep.
  const int middle = (r.top + r.bottom + 1) / 2;
  pill(c, r.left, r.top, r.right + 1, r.bottom + 1, 8,
       [=](double, double y) { return y < middle ? light : deep; });
  if (playIcon) {
    const double cx = r.left + 26, cy = (r.top + r.bottom + 1) / 2.0;
    c.fill(ellipse(cx, cy, 12, 12), solid(rgb(255, 255, 255)), r.left, r.top, r.left + 50, r.bottom + 1);
    c.fill(polygon({{cx - 4, cy - 6}, {cx - 4, cy + 6}, {cx + 7, cy}}), solid(base), r.left, r.top, r.left + 50, r.bottom + 1);
  }
  drawTextCentred(c, fonts, Fonts::Face::SansBold, 16, label(b), textCx, (r.top + r.bottom + 1) / 2.0 + 6,
                  rgb(255, 255, 255), 0.4);
}

}  // namespace

// Stops at column 818, or at the canvas edge if that comes first; drawSiteStrip takes over from
// 818, so the two must agree on that number.
void drawFeltBackdrop(Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < std::min(c.width(), 818); ++x) {
      // Distance from (490, 300) as a fraction of an ellipse with half-axes 520 and 430. The cap
      // holds the outer colour beyond the ellipse, and squaring keeps the middle flat: at (750,
      // 300) d is 0.5, so the shade is a quarter of the way to the darker green.
      const double d = std::hypot((x - 490) / 520.0, (y - 300) / 430.0);
      const double t = std::min(1.0, d);
      Rgb col = mix(rgb(40, 136, 80), rgb(27, 112, 63), t * t);
      // Lightens one pixel in seven along a row, moving three pixels right per row: x = 0, 7, 14
      // on row 0 and x = 3, 10, 17 on row 1.
      if (((x * 3 + y * 5) % 7) == 0) col = mix(col, rgb(255, 255, 255), 0.03);
      c.set(x, y, col);
    }
}

// The blend is tied to a height of 600 rather than to the canvas, so row 300 is halfway between
// the two blues. Column 818 is a lighter dividing line.
void drawSiteStrip(Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 818; x < c.width(); ++x)
      c.set(x, y, x == 818 ? rgb(96, 118, 168) : mix(rgb(56, 70, 116), rgb(30, 40, 74), y / 600.0));
}

void drawSitePage(Canvas& c, const Fonts& fonts, const std::u32string& title) {
  box(c, 0, 0, 817, c.height() - 1, rgb(236, 239, 245));
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 818; ++x) c.set(x, y, mix(rgb(30, 44, 90), rgb(20, 30, 64), y / 50.0));
  drawTextAt(c, fonts, Fonts::Face::SansBold, 22, U"GAME ROOM", 24, 33, rgb(255, 210, 90));
  drawTextAt(c, fonts, Fonts::Face::Sans, 14, title, 200, 31, rgb(210, 220, 240));
  drawSiteStrip(c);
}

// The frame is built as rings counted inwards from the inclusive rectangle: an outline at 0, a
// bevel at 1, a second outline at fw - 1, and the inside from fw on. A width of 3 or more keeps
// these rings apart. The top-left corner is painted like the rest, so a corner piece has to be
// drawn after the panel.
void drawPanel(Canvas& c, Rect o, int fw, Rgb frame, Rgb frameDark, Rgb inside) {
  // Drop shadow, frame, bevel, inside.
  c.fill(roundedRect(o.left + 5, o.top + 6, o.right + 7, o.bottom + 8, 6), solid(rgb(0, 0, 0)), o.left, o.top,
         o.right + 9, o.bottom + 10, 0.25);
  // The frame covers most of the shadow, which stays visible for 6 pixels on the right and 7
  // below.
  box(c, o.left, o.top, o.right, o.bottom, frame);
  outline(c, o.left, o.top, o.right, o.bottom, frameDark);
  bevel(c, o.left + 1, o.top + 1, o.right - 1, o.bottom - 1, mix(frame, rgb(255, 255, 255), 0.35), mix(frame, frameDark, 0.6));
  outline(c, o.left + fw - 1, o.top + fw - 1, o.right - fw + 1, o.bottom - fw + 1, frameDark);
  // The fraction is measured from the outer top edge, so the first inside row already starts fw /
  // height of the way into the 6 percent darkening.
  for (int y = o.top + fw; y <= o.bottom - fw; ++y)
    for (int x = o.left + fw; x <= o.right - fw; ++x)
      c.set(x, y, mix(inside, mix(inside, rgb(0, 0, 0), 0.06), double(y - o.top) / o.height()));
}

void drawTableCorner(Canvas& c, int cx, int cy) {
  const int l = cx - 9, t = cy - 9, r = cx + 9, b = cy + 9;
  box(c, l, t, r, b, rgb(139, 88, 45));
  outline(c, l, t, r, b, rgb(58, 34, 16));
  bevel(c, l + 1, t + 1, r - 1, b - 1, rgb(200, 150, 90), rgb(92, 56, 26));
  outline(c, l + 4, t + 4, r - 4, b - 4, rgb(70, 40, 18));
  bevel(c, l + 5, t + 5, r - 5, b - 5, rgb(176, 120, 64), rgb(110, 68, 32));
  // Pixel cx covers cx to cx + 1, so the block runs from cx - 9 to cx + 10 and its middle is cx +
  // 0.5. The other corner pieces use the same half-pixel offset.
  knob(c, cx + 0.5, cy + 0.5, 3.3);
}

void drawScoreCorner(Canvas& c, int cx, int cy) {
  const int l = cx - 9, t = cy - 9, r = cx + 9, b = cy + 9;
  box(c, l, t, r, b, rgb(76, 44, 22));
  outline(c, l, t, r, b, rgb(26, 14, 6));
  bevel(c, l + 1, t + 1, r - 1, b - 1, rgb(132, 86, 46), rgb(44, 24, 10));
  // The knob's rim reaches 4.2 + 0.9 = 5.1, so a narrow band of the dark ground stays visible
  // inside this ring, which begins at 6.0.
  c.fill(ring(cx + 0.5, cy + 0.5, 6.0, 7.4), solid(rgb(200, 150, 60)), l, t, r + 1, b + 1);
  knob(c, cx + 0.5, cy + 0.5, 4.2);
  c.fill(ellipse(cx + 0.5, cy + 0.5, 1.3, 1.3), solid(rgb(60, 34, 10)), l, t, r + 1, b + 1);
}

void drawWonCorner(Canvas& c, int cx, int cy) {
  const int l = cx - 9, t = cy - 9, r = cx + 9, b = cy + 9;
  // The sum of the offsets splits the block along its rising diagonal: 0 to 18 is red, including
  // the diagonal itself, and 19 to 36 is brown.
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) c.set(x, y, (x - l) + (y - t) < 19 ? rgb(184, 36, 34) : rgb(108, 66, 32));
  // The gold line joins the centres of two corner pixels and covers the stepped seam. The outlines
  // follow so that they cross it unbroken, and the diamond comes last to sit on top.
  c.fill(segment(l + 0.5, b + 0.5, r + 0.5, t + 0.5, 1.6), solid(rgb(240, 200, 110)), l, t, r + 1, b + 1);
  outline(c, l, t, r, b, rgb(48, 16, 10));
  outline(c, l + 3, t + 3, r - 3, b - 3, rgb(72, 22, 14));
  c.fill(polygon({{cx + 0.5, cy - 3.5}, {cx + 4.5, cy + 0.5}, {cx + 0.5, cy + 4.5}, {cx - 3.5, cy + 0.5}}),
         solid(rgb(250, 214, 110)), l, t, r + 1, b + 1);
}

void drawWelcomeCorner(Canvas& c, int cx, int cy) {
  const int l = cx - 9, t = cy - 9, r = cx + 9, b = cy + 9;
  box(c, l, t, r, b, rgb(52, 180, 172));
  outline(c, l, t, r, b, rgb(16, 74, 72));
  bevel(c, l + 1, t + 1, r - 1, b - 1, rgb(140, 226, 218), rgb(30, 120, 116));
  std::vector<Shape> parts;
  double px = cx + 0.5, py = cy + 0.5;
  // The radius grows as 0.75 times the angle, so neighbouring turns lie about 4.7 pixels apart and
  // the last point, at angle 10.62, is about 8 pixels out. Short steps let straight pieces pass as
  // a curve.
  for (double a = 0.3; a < 3.4 * kPi; a += 0.12) {
    const double rr = 0.75 * a;
    const double nx = cx + 0.5 + rr * std::cos(a), ny = cy + 0.5 + rr * std::sin(a);
    parts.push_back(segment(px, py, nx, ny, 1.7));
    px = nx, py = ny;
  }
  // Joining the pieces into one shape paints their overlapping ends once. The window is set one
  // pixel in, which keeps the stroke off the block's outline.
  c.fill(unite(parts), solid(rgb(10, 10, 12)), l + 1, t + 1, r, b);
}

void drawReadyCorner(Canvas& c, int cx, int cy) {
  const int l = cx - 9, t = cy - 9, r = cx + 9, b = cy + 9;
  box(c, l, t, r, b, rgb(228, 208, 166));
  outline(c, l, t, r, b, rgb(150, 118, 70));
  outline(c, l + 2, t + 2, r - 2, b - 2, rgb(196, 170, 120));
  // Leaf: the lens between two circles, outlined, with its midrib.
  const double x0 = cx + 0.5, y0 = cy + 0.5;
  // u and v are the offsets from the centre turned by 45 degrees. The circles sit at v = 5.5 and v
  // = -5.5, and grow changes their radii but not their centres. With grow 0 the radius is 9, so
  // the lens has a half-width of 9 - 5.5 = 3.5 and a half-length of sqrt(81 - 30.25), about 7.1.
  auto lens = [=](double grow) {
    return Shape([=](double x, double y) {
      const double u = (x - x0 + y - y0) / std::sqrt(2.0), v = (x - x0 - (y - y0)) / std::sqrt(2.0);
      const double R = 9.0 + grow;
      return std::hypot(u, v - 5.5) <= R && std::hypot(u, v + 5.5) <= R;
    });
  };
  c.fill(subtract(lens(0.0), lens(-1.6)), solid(rgb(52, 110, 44)), l + 1, t + 1, r, b);
  c.fill(segment(x0 - 5.5, y0 + 5.5, x0 + 5.0, y0 - 5.0, 1.2), solid(rgb(52, 110, 44)), l + 1, t + 1, r, b);
}

void drawHomeIcon(Canvas& c, int cx, int cy) {
  const double x0 = cx - 11, y0 = cy - 11;
  c.fill(roundedRect(x0, y0, x0 + 23, y0 + 23, 4), solid(rgb(170, 188, 226)), cx - 12, cy - 12, cx + 13, cy + 13);
  c.fill(roundedRect(x0 + 1, y0 + 1, x0 + 22, y0 + 22, 3), solid(rgb(18, 24, 46)), cx - 12, cy - 12, cx + 13, cy + 13);
  const double hx = cx + 0.5;
  // The roof ends at y0 + 11.5 and the walls start at y0 + 10.5, so the two white shapes overlap
  // and no dark line shows between them.
  c.fill(polygon({{hx, y0 + 4}, {hx - 8, y0 + 11.5}, {hx + 8, y0 + 11.5}}), solid(rgb(255, 255, 255)), cx - 12, cy - 12, cx + 13, cy + 13);
  // The door is cut half a pixel past the foot of the walls, so the opening reaches the bottom
  // edge.
  c.fill(subtract(roundedRect(hx - 5.5, y0 + 10.5, hx + 5.5, y0 + 19, 0.5), roundedRect(hx - 1.5, y0 + 13.5, hx + 1.5, y0 + 19.5, 0.5)),
         solid(rgb(255, 255, 255)), cx - 12, cy - 12, cx + 13, cy + 13);
  c.fill(roundedRect(hx + 3, y0 + 5, hx + 5, y0 + 9, 0), solid(rgb(255, 255, 255)), cx - 12, cy - 12, cx + 13, cy + 13);
}

// Coordinates start at the panel's own corner, not at kPopupRect's place on the screen. The OK
// button uses the coordinates of sim::buttonRect instead and is drawn through drawButton.
void drawPopupPanel(Canvas& c, const Fonts& fonts) {
  const Rect p = sim::art::kPopupRect;
  const double w = p.width(), h = p.height();
  // The panel colour runs out to the canvas edge so the mask decides the outline.
  // Its border and texts keep clear of the card glyph colours, since the pop-up
  // lies over the table's reading boxes.
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) c.set(x, y, rgb(30, 124, 84));
  c.fill(roundedRect(3, 3, w - 3, h - 3, 6), verticalGradient(0, h, rgb(252, 247, 232), rgb(236, 226, 200)), 0, 0, int(w), int(h));
  drawTextCentred(c, fonts, Fonts::Face::SansBold, 15, U"Take a short break", w / 2, 32, rgb(34, 70, 150));
  drawTextCentred(c, fonts, Fonts::Face::Sans, 12, U"Press OK to go on playing.", w / 2, 56, rgb(70, 100, 160));
}

// A non-zero look means highlighted. r is inclusive, hence the + 1 on right and bottom where a
// continuous edge is needed. Button::None paints nothing.
void drawButton(Canvas& c, const Fonts& fonts, Button b, int look) {
  const Rect r = sim::buttonRect(b);
  switch (b) {
    case Button::TableNewGame: {
      const Rgb top = look ? rgb(74, 140, 232) : rgb(46, 104, 198);
      const Rgb bottom = look ? rgb(40, 92, 182) : rgb(22, 58, 138);
      // Two nested shapes make a 2-pixel gold rim: the inner one ends at right - 1, which is 2
      // short of right + 1. Its radius drops from 7 to 5 so that the corners stay parallel.
      pill(c, r.left, r.top, r.right + 1, r.bottom + 1, 7, solid(rgb(230, 188, 82)));
      pill(c, r.left + 2, r.top + 2, r.right - 1, r.bottom - 1, 5, verticalGradient(r.top, r.bottom, top, bottom));
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 13, U"NEW GAME", (r.left + r.right + 1) / 2.0, r.top + 13,
                      rgb(255, 255, 255), 0.5);
      drawTextCentred(c, fonts, Fonts::Face::Sans, 10, U"start over", (r.left + r.right + 1) / 2.0, r.top + 28,
                      rgb(214, 226, 250));
      break;
    }
    case Button::TablePopupOk: {
      pill(c, r.left, r.top, r.right + 1, r.bottom + 1, 5, solid(rgb(122, 72, 30)));
      pill(c, r.left + 2, r.top + 2, r.right - 1, r.bottom - 1, 3.5, solid(look ? rgb(255, 232, 180) : rgb(255, 255, 255)));
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 13, U"OK", (r.left + r.right + 1) / 2.0, r.top + 16, rgb(122, 72, 30));
      break;
    }
    case Button::ReadyDeal:
    case Button::ScorePlayAgain: pinkBarButton(c, fonts, b, look); break;
    // The face is placed from the button's rectangle here but from the patch rectangle for
    // ScoreBonus; faceButton reads the patch itself for the right end of the bar.
    case Button::WonContinue: faceButton(c, fonts, b, look, r.left + 2, r.top + 3, 39, 39, false); break;
    case Button::ScoreBonus: {
      const Rect p = sim::art::buttonPatchRect(b);
      faceButton(c, fonts, b, look, p.left + 2, p.top + 1, 39, 38, true);
      break;
    }
    case Button::WelcomeIcon: {
      c.fill(roundedRect(r.left + 1, r.top + 1, r.right, r.bottom, 8), solid(look ? rgb(232, 176, 60) : rgb(150, 170, 200)),
             r.left, r.top, r.right + 1, r.bottom + 1);
      c.fill(roundedRect(r.left + 3, r.top + 3, r.right - 2, r.bottom - 2, 6),
             verticalGradient(r.top, r.bottom, look ? rgb(246, 250, 255) : rgb(232, 240, 250), look ? rgb(220, 232, 248) : rgb(204, 218, 238)),
             r.left, r.top, r.right + 1, r.bottom + 1);
      const int il = r.left + 34, it = r.top + 12;  // the 33 x 33 icon
      c.fill(roundedRect(il, it, il + 33, it + 33, 6), verticalGradient(it, it + 33, rgb(226, 60, 56), rgb(170, 24, 28)), il - 1, it - 1, il + 34, it + 34);
      const Rgb lb = rgb(150, 212, 252);
      // Removing the inner rectangle leaves a 12 x 18 frame with walls 2 pixels thick.
      c.fill(subtract(roundedRect(il + 5, it + 7, il + 17, it + 25, 2), roundedRect(il + 7, it + 9, il + 15, it + 23, 1)), solid(lb), il, it, il + 33, it + 33);
      c.fill(polygon({{il + 24, it + 6}, {il + 29, it + 12}, {il + 24, it + 18}, {il + 19, it + 12}}), solid(lb), il, it, il + 33, it + 33);
      c.fill(ellipse(il + 24.5, it + 24.5, 4, 4), solid(lb), il, it, il + 33, it + 33);
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 11, U"ENTER ROOM", (r.left + r.right + 1) / 2.0, r.bottom - 17, rgb(40, 60, 96));
      break;
    }
    case Button::InterContinue:
      siteButton(c, fonts, b, look, rgb(34, 110, 214), rgb(66, 144, 240), (r.left + r.right + 1) / 2.0, false);
      break;
    case Button::InterContinueGame:
      // The play disc ends 38 pixels from the left edge, so the label's centre moves 20 to the
      // right to make room.
      siteButton(c, fonts, b, look, rgb(38, 150, 72), rgb(62, 182, 96), (r.left + r.right + 1) / 2.0 + 20, true);
      break;
    case Button::InterBackToGame:
      siteButton(c, fonts, b, look, rgb(214, 104, 22), rgb(242, 140, 56), (r.left + r.right + 1) / 2.0, false);
      break;
    case Button::LobbyPlay: {
      c.fill(roundedRect(r.left, r.top, r.right + 1, r.bottom + 1, 10), solid(look ? rgb(240, 190, 70) : rgb(190, 200, 220)),
             r.left, r.top, r.right + 1, r.bottom + 1);
      c.fill(roundedRect(r.left + 3, r.top + 3, r.right - 2, r.bottom - 2, 8),
             verticalGradient(r.top, r.bottom, rgb(44, 140, 84), rgb(26, 100, 58)), r.left, r.top, r.right + 1, r.bottom + 1);
      for (int i = 0; i < 3; ++i) {
        // Cards are 46 wide but 40 apart, so the second and third each cover 6 pixels of the card
        // before; the middle one is raised by 6.
        const double x = r.left + 70 + i * 40, y = r.top + 28 + (i == 1 ? -6 : 0);
        c.fill(roundedRect(x, y, x + 46, y + 64, 4), solid(rgb(150, 150, 156)), int(x) - 1, int(y) - 1, int(x) + 48, int(y) + 66);
        c.fill(roundedRect(x + 1, y + 1, x + 45, y + 63, 3), solid(rgb(255, 255, 255)), int(x) - 1, int(y) - 1, int(x) + 48, int(y) + 66);
        drawTextAt(c, fonts, Fonts::Face::SansBold, 14, i == 1 ? U"A" : (i ? U"K" : U"Q"), x + 5, y + 17,
                   i == 2 ? rgb(46, 46, 51) : rgb(162, 0, 5));
      }
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 18, U"PLAY FREECELL", (r.left + r.right + 1) / 2.0, r.bottom - 28,
                      rgb(255, 255, 255), 0.5);
      break;
    }
    case Button::None: break;
  }
}

}  // namespace simart
