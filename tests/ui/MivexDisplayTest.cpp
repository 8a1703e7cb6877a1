// The move display painted into an image: what it draws for each report and
// action list, where the markers land, and how they blink.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PixelView.h"
#include "tests/ui/QtTestSupport.h"
#include "ui/MivexDisplay.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

namespace {

namespace layout = ui::layout;

constexpr platform::Colour kBoardColour = platform::makeColour(20, 140, 60);
constexpr QRgb kBoardRgb = 0xFF148C3C;
// Element pictures: each its own colour.
constexpr platform::Colour kElementColours[] = {platform::makeColour(30, 60, 200), platform::makeColour(230, 220, 20),
                                                 platform::makeColour(0, 200, 210), platform::makeColour(150, 60, 200)};

platform::PixelView filledView(int w, int h, platform::Colour c) {
  platform::PixelView v(w, h);
  v.fill(c);
  return v;
}

QRgb rgbOf(platform::Colour c) { return qRgb(platform::redOf(c), platform::greenOf(c), platform::blueOf(c)); }

// The marker's reds, and nothing of the skin, the board or the element colours.
bool isMarkerRed(QRgb p) { return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; }

std::string reportWithX(std::initializer_list<int> positions) {
  std::string r(20, '.');
  for (int i : positions) r[i] = 'X';
  return r;
}

class MivexDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtsupport::app();
  }

  void SetUp() override {
    display.setGeometry(layout::kDisplayX, layout::kDisplayY, layout::kDisplayWidth, layout::kDisplayHeight);
    elements.resize(20);
    DisplaySources& s = display.sources;
    s.boardPicture = [this] { return &board; };
    s.boardPictureRect = [this] { return boardRect; };
    s.elementPicture = [this](int i) { return &elements[i]; };
    s.fromPoint = [this] { return from; };
    s.toPoint = [this] { return to; };
    s.alwaysHint = [this] { return alwaysHint; };
  }

  // A table read at (124, 94)-(737, 583), the game-window rectangle of a table
  // whose origin is (100, 200).
  void ReadTable() {
    boardRect = QRect(QPoint(124, 94), QPoint(737, 583));
    board = filledView(614, 490, kBoardColour);
  }

  QImage Paint() {
    QImage image(display.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    display.render(&image);
    return image;
  }

  // The skin under the display: what a paint with nothing to show gives.
  QImage Background() const {
    return ui::loadResourceImage(156)
        .copy(layout::kDisplayX, layout::kDisplayY, layout::kDisplayWidth, layout::kDisplayHeight)
        .convertToFormat(QImage::Format_RGB32);
  }

  MivexDisplay display;
  platform::PixelView board;
  QRect boardRect;
  std::vector<platform::PixelView> elements;
  QPoint from{-1, -1};
  QPoint to{-1, -1};
  bool alwaysHint = true;
};

// The bounding box of marker-red pixels within 20 pixels of `around`; empty when none.
QRect markerBox(const QImage& image, QPoint around) {
  QRect box;
  for (int y = around.y() - 20; y <= around.y() + 20; ++y)
    for (int x = around.x() - 20; x <= around.x() + 20; ++x)
      if (image.rect().contains(x, y) && isMarkerRed(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

int countMarkerPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += isMarkerRed(image.pixel(x, y));
  return n;
}

int countPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

// The marker picture is 23 x 23 with its top-left corner 12 pixels up and left of its point.
QRect expectedMarkerBox(QPoint p) { return QRect(p.x() - 12, p.y() - 12, 23, 23); }

}  // namespace

TEST_F(MivexDisplayTest, TheSkinUnderTheDisplayHasNoMarkerRed) {
  // Makes the marker checks below meaningful: red pixels can only come from markers.
  const QImage skin = Background();
  ASSERT_FALSE(skin.isNull());
  EXPECT_EQ(countMarkerPixels(skin), 0);
}

TEST_F(MivexDisplayTest, NothingReadYetDrawsOnlyTheBackground) {
  ReadTable();
  from = {300, 300};
  to = {500, 150};
  display.SetActions({17});
  EXPECT_EQ(Paint(), Background());
  EXPECT_EQ(Paint(), Background());
}

TEST_F(MivexDisplayTest, MoveMarkersLandOnTheTablePicture) {
  struct Case {
    const char* name;
    QRect boardRect;
    QPoint from, to;
    std::optional<QPoint> fromMarker, toMarker;
    QSize drawn;
  };
  const Case cases[] = {
      // sx = 210 / 614, sy = 160 / 490: truncation of 1 + 176 sx, 6 + 206 sy and 1 + 376 sx, 6 + 56 sy.
      {"scaled table", QRect(QPoint(124, 94), QPoint(737, 583)), {300, 300}, {500, 150}, QPoint(61, 73),
       QPoint(129, 24), {210, 160}},
      // A picture smaller than the largest size is drawn as it is.
      {"small picture", QRect(QPoint(10, 20), QPoint(109, 69)), {30, 40}, {80, 50}, QPoint(21, 26),
       QPoint(71, 36), {100, 50}},
      // Only one point of the move known: one marker.
      {"destination absent", QRect(QPoint(124, 94), QPoint(737, 583)), {300, 300}, {-1, -1}, QPoint(61, 73),
       std::nullopt, {210, 160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MivexDisplay fresh;
    fresh.setGeometry(display.geometry());
    fresh.sources = display.sources;
    boardRect = c.boardRect;
    board = filledView(c.boardRect.width(), c.boardRect.height(), kBoardColour);
    from = c.from;
    to = c.to;
    fresh.SetReport(reportWithX({}));
    fresh.SetActions({17});
    EXPECT_EQ(fresh.markerPoints()[0], c.fromMarker.value_or(QPoint(-1, -1)));
    EXPECT_EQ(fresh.markerPoints()[1], c.toMarker.value_or(QPoint(-1, -1)));

    QImage image(fresh.size(), QImage::Format_RGB32);
    fresh.render(&image);
    // The table picture: inside its drawn rectangle where no marker lies, and not past it.
    const QRect drawn(QPoint(1, 6), c.drawn);
    EXPECT_EQ(image.pixel(drawn.topLeft()), kBoardRgb);
    EXPECT_EQ(image.pixel(drawn.bottomRight()), kBoardRgb);
    if (drawn.right() + 1 < image.width()) { EXPECT_NE(image.pixel(drawn.right() + 1, drawn.top()), kBoardRgb); }
    if (drawn.bottom() + 1 < image.height()) { EXPECT_NE(image.pixel(drawn.left(), drawn.bottom() + 1), kBoardRgb); }
    EXPECT_NE(image.pixel(0, 5), kBoardRgb);

    int expectedMarkers = 0;
    for (const auto& m : {c.fromMarker, c.toMarker}) {
      if (!m) continue;
      ++expectedMarkers;
      EXPECT_EQ(markerBox(image, *m), expectedMarkerBox(*m)) << "marker at " << m->x() << "," << m->y();
      EXPECT_TRUE(isMarkerRed(image.pixel(*m)));
    }
    // No other marker anywhere: every red pixel belongs to the expected boxes.
    int inBoxes = 0;
    for (const auto& m : {c.fromMarker, c.toMarker})
      if (m) inBoxes += countMarkerPixels(image.copy(expectedMarkerBox(*m)));
    EXPECT_EQ(countMarkerPixels(image), inBoxes);
    EXPECT_GT(inBoxes, expectedMarkers * 200);  // most of a 23 x 23 diamond
  }
}

TEST_F(MivexDisplayTest, ElementPicturesFollowTheReport) {
  ReadTable();
  elements[3] = filledView(12, 10, kElementColours[0]);
  elements[7] = filledView(12, 10, kElementColours[1]);
  elements[13] = filledView(40, 14, kElementColours[2]);
  elements[14] = filledView(20, 8, kElementColours[3]);
  from = {300, 300};
  to = {500, 150};
  struct Case {
    const char* name;
    std::string report;
    std::vector<int> actions;
    // The element whose picture shows, at its element position; none: the table picture.
    std::optional<int> shown;
  };
  const Case cases[] = {
      {"first X of 0 to 12 wins", reportWithX({3, 7}), {}, 3},
      {"13 alone shows the table", reportWithX({13}), {17}, std::nullopt},
      {"13 with a click on it", reportWithX({13}), {13}, 13},
      // A click on element 5 puts the marker at (60, 80), where picture 14 lies.
      {"14 with a marker at (60, 80)", reportWithX({14}), {5}, 14},
      {"14 without a marker there", reportWithX({14}), {13}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    display.SetReport(c.report);
    display.SetActions(c.actions);
    const QImage image = Paint();
    const bool tableShown = !c.shown.has_value();
    EXPECT_EQ(image.pixel(150, 150) == kBoardRgb, tableShown);
    for (int e : {3, 7, 13, 14}) {
      const QRgb colour = rgbOf(elements[e].pixel(0, 0));
      // The picture's bottom-right corner is clear of any marker.
      const QPoint corner = MivexDisplay::ElementPosition(e) + QPoint(elements[e].width() - 1, elements[e].height() - 1);
      const bool expectShown = c.shown == e;
      EXPECT_EQ(image.pixel(corner) == colour, expectShown) << "element " << e;
      if (!expectShown) { EXPECT_EQ(countPixels(image, colour), 0) << "element " << e; }
    }
  }
}

TEST_F(MivexDisplayTest, ClickActionsPutTheMarkerOnTheElementPosition) {
  const struct {
    int action;
    QPoint marker;
  } cases[] = {{12, {60, 60}}, {8, {60, 80}}, {0, {60, 60}}, {6, {60, 62}}, {2, {60, 80}}, {13, {60, 61}}};
  // Each case moves the marker, so each first paint shows it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    elements[c.action] = filledView(30, 30, kElementColours[2]);
    display.SetReport(reportWithX({c.action}));
    display.SetActions({c.action});
    EXPECT_EQ(display.markerPoints()[0], c.marker);
    const QImage image = Paint();
    EXPECT_EQ(markerBox(image, c.marker), expectedMarkerBox(c.marker));
    // The element picture lies under the marker, its far corner uncovered.
    EXPECT_EQ(image.pixel(c.marker + QPoint(29, 29)), rgbOf(kElementColours[2]));
    elements[c.action] = {};
  }
}

TEST_F(MivexDisplayTest, AnElementPictureNotCapturedYetDrawsNothing) {
  ReadTable();
  display.SetReport(reportWithX({8}));
  display.SetActions({8});
  const QImage image = Paint();
  // Neither the table picture nor any element picture: the background and the marker.
  EXPECT_EQ(countPixels(image, kBoardRgb), 0);
  const QRect box = expectedMarkerBox({60, 80});
  EXPECT_EQ(markerBox(image, {60, 80}), box);
  QImage withoutMarker = image;
  const QImage background = Background();
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) withoutMarker.setPixel(x, y, background.pixel(x, y));
  EXPECT_EQ(withoutMarker, background);
}

TEST_F(MivexDisplayTest, WhiteInPicturesIsTransparent) {
  ReadTable();
  board.fillRect(0, 0, 614, 100, platform::makeColour(255, 255, 255));
  elements[4] = filledView(12, 10, kElementColours[0]);
  elements[4].fillRect(0, 0, 12, 5, platform::makeColour(255, 255, 255));
  const QImage background = Background();

  display.SetReport(reportWithX({}));
  QImage image = Paint();
  EXPECT_EQ(image.pixel(100, 8), background.pixel(100, 8));  // white top band of the table
  EXPECT_EQ(image.pixel(100, 100), kBoardRgb);

  display.SetReport(reportWithX({4}));
  image = Paint();
  EXPECT_EQ(image.pixel(65, 81), background.pixel(65, 81));  // white half of picture 4 at (60, 80)
  EXPECT_EQ(image.pixel(65, 88), rgbOf(kElementColours[0]));
}

TEST_F(MivexDisplayTest, MarkersBlinkWhileHintsAreAlwaysOn) {
  ReadTable();
  display.SetReport(reportWithX({}));
  from = {300, 300};
  to = {500, 150};
  const QPoint marker(61, 73);
  auto shows = [&] { return !markerBox(Paint(), marker).isEmpty(); };

  // One hint: shown on every second paint, gone after the seventh.
  display.SetActions({17});
  std::vector<bool> seen;
  for (int i = 0; i < 10; ++i) seen.push_back(shows());
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false, true, false, false, false}));

  // The same move again keeps the phase (next paint hidden) but restarts the count.
  display.SetActions({17});
  const bool afterFirst = shows();
  display.SetActions({17});
  EXPECT_EQ(shows(), !afterFirst);
  display.SetActions({17});
  EXPECT_EQ(shows(), afterFirst);

  // A new move shows at once, whatever the phase.
  for (int i = 0; i < 2; ++i) {
    to = {500, 150 + 10 * (i + 1)};
    display.SetActions({17});
    EXPECT_TRUE(shows());
  }
}

TEST_F(MivexDisplayTest, WithoutAlwaysHintAHintShowsOnExactlyOnePaint) {
  alwaysHint = false;
  ReadTable();
  display.SetReport(reportWithX({}));
  from = {300, 300};
  to = {500, 150};
  display.SetActions({17});
  EXPECT_EQ(markerBox(Paint(), {61, 73}), expectedMarkerBox({61, 73}));
  EXPECT_EQ(display.markerPoints()[0], QPoint(-1, -1));
  EXPECT_EQ(display.markerPoints()[1], QPoint(-1, -1));
  const QImage second = Paint();
  EXPECT_EQ(countMarkerPixels(second), 0);
  EXPECT_EQ(second.pixel(150, 150), kBoardRgb);
}

TEST_F(MivexDisplayTest, OnlyTheFirstActionCountsAndAnEmptyListClearsTheMarkers) {
  ReadTable();
  display.SetReport(reportWithX({}));
  from = {300, 300};
  to = {500, 150};
  display.SetActions({12, 17});
  EXPECT_EQ(display.markerPoints()[0], QPoint(60, 60));
  EXPECT_EQ(display.markerPoints()[1], QPoint(-1, -1));
  display.SetActions({17, 12});
  EXPECT_EQ(display.markerPoints()[0], QPoint(61, 73));
  display.SetActions({});
  for (const QPoint& p : display.markerPoints()) EXPECT_EQ(p, QPoint(-1, -1));
  EXPECT_EQ(countMarkerPixels(Paint()), 0);
}

TEST_F(MivexDisplayTest, AMoveWithoutABoardRectangleHasNoMarkers) {
  // Before any table read the board rectangle has no area: no scale, no marker.
  boardRect = QRect();
  from = {300, 300};
  to = {500, 150};
  display.SetReport(reportWithX({}));
  display.SetActions({17});
  for (const QPoint& p : display.markerPoints()) EXPECT_EQ(p, QPoint(-1, -1));
  EXPECT_EQ(countMarkerPixels(Paint()), 0);
}

TEST_F(MivexDisplayTest, TheSameReportRepaintsOnlyWhenWhatItShowsHasChanged) {
  struct Case {
    const char* name;
    std::function<void()> change;  // between the two reports
    std::string secondReport;
    int paints;  // of the second report
  };
  const std::string table = reportWithX({});
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, table, 0},
      {"another report", [] {}, reportWithX({3}), 1},
      {"the table picture's pixels",
       [this] { board.fill(platform::makeColour(200, 10, 10)); }, table, 1},
      {"the table picture's rectangle",
       [this] {
         boardRect = QRect(0, 0, 100, 80);
         board = filledView(100, 80, kBoardColour);
       },
       table, 1},
      {"a marker showing",
       [this] {
         from = {300, 300};
         to = {500, 150};
         display.SetActions({17});
         qtsupport::pump(50);
       },
       table, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadTable();
    from = to = QPoint(-1, -1);
    display.SetActions({});
    display.SetReport(table);
    display.show();
    qtsupport::pump(50);
    c.change();
    qtsupport::PaintCounter counter;
    display.installEventFilter(&counter);
    display.SetReport(c.secondReport);
    qtsupport::pump(50);
    display.removeEventFilter(&counter);
    EXPECT_EQ(counter.paints, c.paints);
    display.hide();
    display.SetReport("");
  }
}

TEST_F(MivexDisplayTest, AnElementPictureThatChangedIsPaintedAgain) {
  elements[3] = filledView(40, 20, kElementColours[0]);
  display.SetReport(reportWithX({3}));
  display.show();
  qtsupport::pump(50);
  qtsupport::PaintCounter counter;
  display.installEventFilter(&counter);
  display.SetReport(reportWithX({3}));
  qtsupport::pump(50);
  EXPECT_EQ(counter.paints, 0) << "an unchanged element picture";
  elements[3] = filledView(40, 20, kElementColours[1]);
  display.SetReport(reportWithX({3}));
  qtsupport::pump(50);
  EXPECT_EQ(counter.paints, 1) << "the element picture changed";
  display.removeEventFilter(&counter);
}
