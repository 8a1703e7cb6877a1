#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11ImageConvert.h"
#include "platform/x11/X11TestWindow.h"

namespace {

using platform::PixelView;
using platform::X11TestWindow;
using platform::x11::ScreenGrabber;
using Transfer = ScreenGrabber::Transfer;

// --- conversion of the screen's pixel formats ---

struct Format {
  const char* name;
  int bitsPerPixel;
  int depth;
  int byteOrder;
  unsigned long red, green, blue;
};

// A client-side image of `format`, kImageWidth pixels wide (one block of sixteen
// and a rest that is no multiple of four, as the fast paths take them) and 3 rows
// high, the pixels taking the given raw values in turn.
constexpr int kImageWidth = 23;

struct TestImage {
  std::vector<char> bytes;
  XImage image{};

  TestImage(const Format& f, const std::vector<unsigned long>& pixels) {
    image.width = kImageWidth;
    image.height = 3;
    image.format = ZPixmap;
    image.byte_order = f.byteOrder;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = MSBFirst;
    image.bitmap_pad = 32;
    image.depth = f.depth;
    image.bits_per_pixel = f.bitsPerPixel;
    image.bytes_per_line = ((image.width * f.bitsPerPixel + 31) / 32) * 4 + 4;  // with padding
    image.red_mask = f.red;
    image.green_mask = f.green;
    image.blue_mask = f.blue;
    bytes.assign(static_cast<std::size_t>(image.bytes_per_line) * image.height, '\x55');
    image.data = bytes.data();
    EXPECT_NE(XInitImage(&image), 0) << f.name;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        XPutPixel(&image, x, y, pixels[static_cast<std::size_t>(y * image.width + x) % pixels.size()]);
  }
};

TEST(X11ImageConvertTest, EveryScreenFormatGivesTheSameColours) {
  struct Case {
    Format format;
    // Raw pixel values and the colours they stand for.
    std::vector<unsigned long> raw;
    std::vector<platform::Colour> colours;
  };
  const std::vector<platform::Colour> full = {
      platform::makeColour(0x12, 0x34, 0x56), platform::makeColour(0xFF, 0x00, 0x80),
      platform::makeColour(0x00, 0xFF, 0x01), platform::makeColour(0xFE, 0xDC, 0xBA),
      platform::makeColour(0, 0, 0)};
  const auto rgb888 = [&] {
    std::vector<unsigned long> raw;
    for (platform::Colour c : full)
      raw.push_back((static_cast<unsigned long>(platform::redOf(c)) << 16) |
                    (static_cast<unsigned long>(platform::greenOf(c)) << 8) |
                    static_cast<unsigned long>(platform::blueOf(c)));
    return raw;
  }();
  const Case cases[] = {
      {{"32-bit BGRX", 32, 24, LSBFirst, 0xFF0000, 0xFF00, 0xFF}, rgb888, full},
      {{"32-bit XRGB", 32, 24, MSBFirst, 0xFF0000, 0xFF00, 0xFF}, rgb888, full},
      {{"24-bit packed", 24, 24, LSBFirst, 0xFF0000, 0xFF00, 0xFF}, rgb888, full},
      {{"32-bit RGBX", 32, 24, LSBFirst, 0xFF, 0xFF00, 0xFF0000},
       {0x563412, 0x8000FF, 0x01FF00, 0xBADCFE, 0},
       full},
      // Five and six bits a channel: full scale is 255, and 16 of 31 is 132.
      {{"16-bit 565", 16, 16, LSBFirst, 0xF800, 0x07E0, 0x001F},
       {0xF800, 0x07E0, 0x001F, 0x8000 | (32 << 5) | 16, 0xFFFF},
       {platform::makeColour(255, 0, 0), platform::makeColour(0, 255, 0), platform::makeColour(0, 0, 255),
        platform::makeColour(132, 130, 132), platform::makeColour(255, 255, 255)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.name);
    TestImage source(c.format, c.raw);
    // Placed at (2, 1) in a larger view: the rest stays as it was, the last
    // row falls outside and is left out.
    PixelView out(kImageWidth + 3, 3);
    out.fill(platform::makeColour(9, 9, 9));
    platform::x11::copyImage(source.image, out, 2, 1);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < out.width(); ++x) {
        const bool inside = x >= 2 && x < kImageWidth + 2 && y >= 1;
        const platform::Colour expected =
            inside ? c.colours[static_cast<std::size_t>((y - 1) * kImageWidth + (x - 2)) % c.colours.size()]
                   : platform::makeColour(9, 9, 9);
        EXPECT_EQ(out.pixel(x, y), expected) << "at " << x << "," << y;
      }
  }
}

// --- grabbing from the display ---

PixelView stripes(int width, int height, int seed) {
  PixelView p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.setPixel(x, y, platform::makeColour((x * 7 + seed) & 0xFF, (y * 3 + seed) & 0xFF, (x + y + seed) & 0xFF));
  return p;
}

// The screen position of a test window's client area.
bool clientOrigin(platform::X11Desktop& desk, X11TestWindow& w, int& x, int& y) {
  for (int i = 0; i < 200; ++i) {
    platform::WindowRect r;
    const std::vector<long> e = w.frameExtents();
    if (desk.isVisible(w.id()) && desk.windowRect(w.id(), r) && e.size() == 4) {
      x = r.left + static_cast<int>(e[0]);
      y = r.top + static_cast<int>(e[2]);
      w.pump(50);  // let the first paint land
      return true;
    }
    w.pump(10);
  }
  return false;
}

TEST(X11CaptureTest, SharedAndPlainTransfersCopyTheScreenExactly) {
  platform::X11Desktop desk;
  ASSERT_TRUE(desk.isOpen()) << desk.openError();
  platform::x11::Connection connection(nullptr);
  ASSERT_NE(connection.display(), nullptr);
  ScreenGrabber shared(connection);
  ScreenGrabber plain(connection, Transfer::PlainRequests);
  // Xvfb offers shared memory to local clients; the test must cover that path.
  ASSERT_EQ(shared.transfer(), Transfer::SharedMemory);
  ASSERT_EQ(plain.transfer(), Transfer::PlainRequests);

  int x = 0;
  int y = 0;
  std::vector<PixelView> pictures = {stripes(300, 200, 0), stripes(300, 200, 101)};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // A new window over the same place each round: a kept segment must show the
    // new pixels, not the last grab's.
    X11TestWindow window("MivexCapture", "Capture", 100, 80, pictures[round]);
    ASSERT_TRUE(window.isOpen());
    ASSERT_TRUE(clientOrigin(desk, window, x, y));
    // Sizes in the order: full, smaller (the segment is kept), a row wider than
    // before (the segment grows), full again.
    const struct { int left, top, width, height; } parts[] = {
        {0, 0, 300, 200}, {10, 20, 33, 17}, {0, 0, 300, 1}, {5, 150, 295, 50}, {0, 0, 300, 200}};
    for (const auto& part : parts) {
      const PixelView expected =
          pictures[round].crop(part.left, part.top, part.left + part.width - 1, part.top + part.height - 1);
      for (ScreenGrabber* grabber : {&shared, &plain}) {
        PixelView out(part.width, part.height);
        ASSERT_TRUE(grabber->grab(x + part.left, y + part.top, part.width, part.height, out, 0, 0));
        EXPECT_TRUE(out == expected) << (grabber == &shared ? "shared" : "plain") << " " << part.width << "x"
                                     << part.height;
      }
    }
  }
  // Shared memory was not given up along the way.
  EXPECT_EQ(shared.transfer(), Transfer::SharedMemory);
}

TEST(X11CaptureTest, RepeatedCapturesIntoTheSameViewFollowTheScreen) {
  platform::X11Desktop desk;
  ASSERT_TRUE(desk.isOpen()) << desk.openError();
  PixelView out;
  const PixelView pictures[] = {stripes(120, 90, 5), stripes(120, 90, 77)};
  for (const PixelView& picture : pictures) {
    X11TestWindow window("MivexCapture", "Capture", 300, 200, picture);
    ASSERT_TRUE(window.isOpen());
    int x = 0;
    int y = 0;
    ASSERT_TRUE(clientOrigin(desk, window, x, y));
    // Once on screen alone, once half off its left edge (that part reads black).
    ASSERT_TRUE(desk.captureScreen(x, y, x + 119, y + 89, out));
    EXPECT_TRUE(out == picture);
    ASSERT_TRUE(desk.captureScreen(-60, y, 59, y + 89, out));
    ASSERT_EQ(out.width(), 120);
    EXPECT_EQ(out.pixel(30, 10), 0u);
    EXPECT_EQ(out.pixel(59, 89), 0u);
    ASSERT_TRUE(desk.captureScreen(x, y, x + 119, y + 89, out));
    EXPECT_TRUE(out == picture);
  }
}

}  // namespace
