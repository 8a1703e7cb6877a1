// The move display as a window on a real X display, repainted the way the dialog
// drives it: Show Hint's markers with "Always hint" off must leave the screen on the
// next repaint the watch loop asks for, and the display must not repaint after that
// while nothing changes.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <string>

#include "platform/PixelView.h"
#include "tests/ui/QtTestSupport.h"
#include "ui/MivexDisplay.h"
#include "ui/SkinLayout.h"

namespace {

namespace layout = ui::layout;

bool isMarkerRed(QRgb p) { return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; }

class MivexDisplayOnScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs a real X display";
    display.resize(layout::kDisplayWidth, layout::kDisplayHeight);
    // A table read at (124, 94)-(737, 583) of the game window, all felt green.
    board = platform::PixelView(614, 490);
    board.fill(platform::makeColour(20, 140, 60));
    DisplaySources& s = display.sources;
    s.boardPicture = [this] { return &board; };
    s.boardPictureRect = [] { return QRect(QPoint(124, 94), QPoint(737, 583)); };
    s.fromPoint = [] { return QPoint(300, 300); };
    s.toPoint = [] { return QPoint(500, 150); };
    s.alwaysHint = [] { return false; };
    display.installEventFilter(&paints);
  }

  // Marker-red pixels of the display as the X server shows it.
  int markerPixelsOnScreen() {
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(display.winId()).toImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) n += isMarkerRed(shown.pixel(x, y));
    return n;
  }

  // Lets the event loop deliver every pending paint and flush it to the server.
  void settle() { qtsupport::pump(150); }

  MivexDisplay display;
  platform::PixelView board;
  qtsupport::PaintCounter paints;
};

TEST_F(MivexDisplayOnScreenTest, ShowHintWithoutAlwaysHintMarksTheTableForOnePaintOnly) {
  const std::string report(20, '.');
  ASSERT_TRUE(qtsupport::showAndWait(display));
  display.SetReport(report);
  settle();
  ASSERT_EQ(markerPixelsOnScreen(), 0) << "the table alone has no marker red";

  // Show Hint: the report, then the hint's actions.
  display.SetReport(report);
  display.SetActions({17});
  settle();
  EXPECT_GT(markerPixelsOnScreen(), 200) << "the hint's markers did not show";

  // The watch loop's next tick hands over the same report: the markers go.
  paints.paints = 0;
  display.SetReport(report);
  settle();
  EXPECT_EQ(paints.paints, 1);
  EXPECT_EQ(markerPixelsOnScreen(), 0) << "the hint's markers stayed on screen";

  // Further ticks with nothing new repaint nothing.
  paints.paints = 0;
  for (int tick = 0; tick < 3; ++tick) {
    display.SetReport(report);
    settle();
  }
  EXPECT_EQ(paints.paints, 0);
  EXPECT_EQ(markerPixelsOnScreen(), 0);
}

}  // namespace
