// The main dialog's caption in the window manager's title bar (openbox on Xvfb),
// read from the screen: the caption as the title bar of a wide window draws it
// must appear, pixel for pixel, in the dialog's title bar, and not cut short.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "app/CTavrinDlg.h"
#include "platform/virtual/VirtualDesktop.h"
#include "tests/app/XWindowFrame.h"
#include "tests/ui/QtTestSupport.h"

namespace {

// The title bar above the window's client area, as the screen shows it while the
// window is active.
QImage TitleBar(QWidget& window) {
  window.raise();
  window.activateWindow();
  EXPECT_TRUE(qtsupport::waitFor([&window] { return window.isActiveWindow(); }));
  xframe::Frame frame{};
  EXPECT_TRUE(qtsupport::waitFor([&] { return (frame = xframe::frameOf(window)).titleHeight > 0; }));
  const QRect bar(frame.outer.topLeft(), QSize(frame.outer.width(), frame.titleHeight));
  qtsupport::pump(300);  // the frame is repainted in its active look
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  return screen.copy(bar);
}

bool SameColumn(const QImage& a, int xa, const QImage& b, int xb) {
  for (int y = 0; y < a.height(); ++y)
    if (a.pixel(xa, y) != b.pixel(xb, y)) return false;
  return true;
}

// The columns of the caption's text in a title bar wide enough for it: those that
// differ from the plain bar right of the text (left of the buttons).
std::optional<QImage> CaptionInk(const QImage& bar, int plainColumn) {
  int first = -1, last = -1;
  for (int x = 24; x < plainColumn; ++x)
    if (!SameColumn(bar, x, bar, plainColumn)) {
      if (first < 0) first = x;
      last = x;
    }
  if (first < 0) return std::nullopt;
  return bar.copy(first, 0, last - first + 1, bar.height());
}

bool Contains(const QImage& bar, const QImage& ink) {
  for (int x = 0; x + ink.width() <= bar.width(); ++x) {
    bool all = true;
    for (int i = 0; i < ink.width() && all; ++i) all = SameColumn(ink, i, bar, x + i);
    if (all) return true;
  }
  return false;
}

}  // namespace

TEST(TitleBarTest, TheWholeCaptionShowsInTheTitleBar) {
  qtsupport::app();
  platform::VirtualDesktop desktop{1280, 1024};
  CTavrinDlg dialog(desktop);
  dialog.move(100, 100);
  ASSERT_TRUE(qtsupport::showAndWait(dialog));
  QWidget wide;
  wide.setWindowTitle(dialog.windowTitle());
  wide.setGeometry(100, 600, 800, 100);
  ASSERT_TRUE(qtsupport::showAndWait(wide));

  const QImage reference = TitleBar(wide);
  ASSERT_GT(reference.height(), 10) << "a window manager draws a title bar";
  const std::optional<QImage> ink = CaptionInk(reference, reference.width() - 150);
  ASSERT_TRUE(ink.has_value());
  EXPECT_GT(ink->width(), 100) << "the caption is a long text";

  const QImage bar = TitleBar(dialog);
  EXPECT_TRUE(Contains(bar, *ink)) << "the dialog, " << bar.width()
                                   << " pixels wide, shows its caption cut short";
}
