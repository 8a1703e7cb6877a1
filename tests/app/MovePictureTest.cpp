// The move display's picture drawn without a window: which picture shows for a
// report, where the markers of a move or a screen element land, how they blink, and
// that white is transparent.
#include <gtest/gtest.h>

#include <optional>

#include "app/MovePicture.h"

namespace {

using platform::Colour;
using platform::makeColour;
using platform::PixelView;

constexpr Colour kBoard = makeColour(10, 120, 30);
constexpr Colour kMarkerCentre = makeColour(200, 0, 0);
constexpr Colour kWhite = makeColour(255, 255, 255);
constexpr int kWidth = 212;
constexpr int kHeight = 167;

// A background whose every pixel tells where it is, so that the part drawn can be checked.
Colour backgroundAt(int x, int y) { return makeColour(x % 256, y % 256, 77); }

PixelView background() {
  PixelView v(227, 330);
  for (int y = 0; y < v.height(); ++y)
    for (int x = 0; x < v.width(); ++x) v.setPixel(x, y, backgroundAt(x, y));
  return v;
}

// A 23 x 23 marker: white with one coloured pixel in its centre.
PixelView marker() {
  PixelView v(23, 23);
  v.fill(kWhite);
  v.setPixel(12, 12, kMarkerCentre);
  return v;
}

PixelView filled(int w, int h, Colour c) {
  PixelView v(w, h);
  v.fill(c);
  return v;
}

std::string reportWithX(std::initializer_list<int> positions) {
  std::string r(20, '.');
  for (int p : positions) r[static_cast<std::size_t>(p)] = 'X';
  return r;
}

class MovePictureTest : public ::testing::Test {
 protected:
  MovePictureTest() : picture(background(), 8, 11, marker()) {
    picture.sources.boardPicture = [this] { return &board; };
    picture.sources.boardPictureRect = [this] { return boardRect; };
    picture.sources.elementPicture = [this](int i) -> const PixelView* {
      return i >= 0 && i < 20 ? &elements[static_cast<std::size_t>(i)] : nullptr;
    };
    picture.sources.fromPoint = [this] { return from; };
    picture.sources.toPoint = [this] { return to; };
    picture.sources.alwaysHint = [this] { return alwaysHint; };
  }

  PixelView paint() {
    PixelView out(kWidth, kHeight);
    picture.Paint(out);
    return out;
  }

  app::MovePicture picture;
  PixelView board = filled(614, 490, kBoard);
  gamescreen::Rect boardRect{124, 94, 737, 583};
  std::array<PixelView, 20> elements;
  engine::Point from{300, 300};
  engine::Point to{500, 150};
  bool alwaysHint = false;
};

TEST_F(MovePictureTest, BeforeAnyReportOnlyTheSkinUnderTheDisplayShows) {
  const PixelView out = paint();
  for (const auto& [x, y] : {std::pair{0, 0}, {100, 80}, {kWidth - 1, kHeight - 1}})
    EXPECT_EQ(out.pixel(x, y), backgroundAt(x + 8, y + 11)) << x << "," << y;
}

TEST_F(MovePictureTest, AMoveShowsTheTableScaledWithMarkersOnSourceAndDestination) {
  picture.SetReport(reportWithX({13}));
  picture.SetActions({engine::kActionPlayMove});
  // 1 + 176 * 210 / 614 and 6 + 206 * 160 / 490; 1 + 376 * 210 / 614 and 6 + 56 * 160 / 490.
  EXPECT_EQ(picture.markerPoints()[0], (engine::Point{61, 73}));
  EXPECT_EQ(picture.markerPoints()[1], (engine::Point{129, 24}));
  const PixelView out = paint();
  EXPECT_EQ(out.pixel(61, 73), kMarkerCentre);
  EXPECT_EQ(out.pixel(129, 24), kMarkerCentre);
  // The table is drawn 210 x 160 at (1, 6), the marker's white left out.
  EXPECT_EQ(out.pixel(1, 6), kBoard);
  EXPECT_EQ(out.pixel(210, 165), kBoard);
  EXPECT_EQ(out.pixel(60, 72), kBoard);
  EXPECT_EQ(out.pixel(0, 6), backgroundAt(8, 17));
  EXPECT_EQ(out.pixel(211, 100), backgroundAt(219, 111));
}

TEST_F(MovePictureTest, TheFirstScreenElementShownWinsOverTheTable) {
  elements[3] = filled(5, 5, makeColour(0, 0, 250));
  elements[7] = filled(10, 10, makeColour(250, 250, 0));
  picture.SetReport(reportWithX({3, 7}));
  const PixelView out = paint();
  EXPECT_EQ(out.pixel(60, 80), makeColour(0, 0, 250));
  EXPECT_EQ(out.pixel(67, 87), backgroundAt(75, 98)) << "picture 7 was drawn too";
  EXPECT_EQ(out.pixel(1, 6), backgroundAt(9, 17)) << "the table was drawn too";
}

TEST_F(MovePictureTest, AClickOnAnElementPutsTheMarkerOnItsPicture) {
  struct Case {
    int action;
    engine::Point at;
  };
  for (const Case c : {Case{12, {60, 60}}, Case{13, {60, 61}}, Case{6, {60, 62}}, Case{4, {60, 80}}}) {
    picture.SetActions({c.action});
    EXPECT_EQ(picture.markerPoints()[0], c.at) << "action " << c.action;
    EXPECT_EQ(picture.markerPoints()[1], engine::kNoPoint);
  }
  // Marker 0 on element 13 while 13 shows: its picture is drawn under the marker.
  elements[13] = filled(30, 30, makeColour(90, 90, 90));
  picture.SetReport(reportWithX({13}));
  picture.SetActions({13});
  const PixelView out = paint();
  EXPECT_EQ(out.pixel(60, 61), kMarkerCentre);
  EXPECT_EQ(out.pixel(80, 80), makeColour(90, 90, 90));
}

TEST_F(MovePictureTest, WithAlwaysHintMarkersBlinkAndGoAfterSevenPaints) {
  alwaysHint = true;
  picture.SetReport(reportWithX({}));
  picture.SetActions({engine::kActionPlayMove});
  std::vector<bool> shown;
  for (int i = 0; i < 9; ++i) shown.push_back(paint().pixel(61, 73) == kMarkerCentre);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false, false}));

  // The same move again restarts the count but not the blink phase (nine paints left
  // it in its hidden half).
  picture.SetActions({engine::kActionPlayMove});
  EXPECT_FALSE(paint().pixel(61, 73) == kMarkerCentre) << "the blink phase was reset by the same move";
  EXPECT_EQ(paint().pixel(61, 73), kMarkerCentre);
  // A new move shows at once.
  to = {400, 400};
  picture.SetActions({engine::kActionPlayMove});
  EXPECT_EQ(paint().pixel(61, 73), kMarkerCentre);
}

TEST_F(MovePictureTest, WithoutAlwaysHintMarkersShowOnOnePaintOnly) {
  picture.SetReport(reportWithX({}));
  picture.SetActions({engine::kActionPlayMove});
  EXPECT_EQ(paint().pixel(61, 73), kMarkerCentre);
  EXPECT_EQ(paint().pixel(61, 73), kBoard);
  EXPECT_EQ(picture.markerPoints()[0], engine::kNoPoint);
}

TEST_F(MovePictureTest, WhitePartsOfTheTableLetTheSkinThrough) {
  board.fillRect(0, 0, 100, 100, kWhite);  // the top-left sixth of the table, scaled to about 34 x 33
  picture.SetReport(reportWithX({}));
  const PixelView out = paint();
  EXPECT_EQ(out.pixel(5, 10), backgroundAt(13, 21));
  EXPECT_EQ(out.pixel(100, 100), kBoard);
  // A drawn pixel that covers white and table pixels is their average, not white.
  const Colour edge = out.pixel(1 + 34, 20);
  EXPECT_NE(edge, kWhite);
}

TEST_F(MovePictureTest, ClearForgetsTheReportAndTheMarkers) {
  picture.SetReport(reportWithX({}));
  picture.SetActions({engine::kActionPlayMove});
  picture.Clear();
  EXPECT_TRUE(picture.report().empty());
  EXPECT_EQ(picture.markerPoints()[0], engine::kNoPoint);
  EXPECT_EQ(paint().pixel(61, 73), backgroundAt(69, 84));
}

TEST(MovePictureDrawing, StretchedPicturesAverageTheirPixelsAndSkipAllWhiteOnes) {
  PixelView src(4, 2);
  src.fill(kWhite);
  src.setPixel(2, 0, makeColour(0, 0, 0));
  src.setPixel(3, 1, makeColour(100, 100, 100));
  PixelView out(2, 1);
  out.fill(makeColour(1, 2, 3));
  app::drawTransparentStretched(out, src, 0, 0, 2, 1);
  EXPECT_EQ(out.pixel(0, 0), makeColour(1, 2, 3)) << "an all-white box is left out";
  EXPECT_EQ(out.pixel(1, 0), makeColour((255 * 2 + 100) / 4, (255 * 2 + 100) / 4, (255 * 2 + 100) / 4));
  // Drawn partly outside the target: clipped, no crash.
  app::drawTransparentStretched(out, src, -1, 0, 4, 2);
  EXPECT_EQ(out.pixel(1, 0), makeColour(0, 0, 0));
  app::drawTransparent(out, src, 1, -1);  // its white pixel at (1, 0) leaves the black one
  EXPECT_EQ(out.pixel(1, 0), makeColour(0, 0, 0));
  app::drawTransparent(out, src, -2, -1);
  EXPECT_EQ(out.pixel(1, 0), makeColour(100, 100, 100));
}

}  // namespace
