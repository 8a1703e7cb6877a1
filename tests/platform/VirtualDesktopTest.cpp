/*
 * Drives a simulated desktop through its public calls and checks the composed pixels, the answers
 * to window queries and what a page was told. Each test builds its own VirtualDesktop, and its
 * windows hold either a plain colour or a PageContent, to which the test keeps a shared pointer so
 * that it can read back the calls made on it. The clock moves only when a test moves it, until the
 * real clock is switched on, so click timing is exact to the millisecond. Window rectangles leave
 * out their right and bottom edges, whereas capture areas include them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/AbsoluteCoords.h"
#include "platform/virtual/VirtualDesktop.h"

namespace {

using platform::Colour;
using platform::Key;
using platform::MouseButton;
using platform::PixelView;
using platform::ScreenPoint;
using platform::VirtualDesktop;
using platform::WindowId;
using platform::WindowRect;
using platform::makeColour;

// A page that fills itself with one colour, marks its top-left pixel and records
// what it receives.
class PageContent : public platform::WindowContent {
 public:
  explicit PageContent(Colour c) : colour(c) {}
  void paint(PixelView& v) override {
    v.fill(colour);
    // Set after the fill, which would otherwise cover it. The browser test looks for this pixel to
    // prove where the page's corner lands on screen.
    v.setPixel(0, 0, makeColour(1, 2, 3));
  }
  // Only the latest position is kept, and outside events, so the moves of a drag do not disturb
  // the lists the tests compare.
  void mouseMove(int x, int y) override { lastMove = ScreenPoint{x, y}; }
  void mouseButton(MouseButton, bool down, int x, int y) override {
    events.push_back(std::string(down ? "down " : "up ") + std::to_string(x) + "," + std::to_string(y));
  }
  void mouseDoubleClick(MouseButton, int x, int y) override {
    events.push_back("double " + std::to_string(x) + "," + std::to_string(y));
  }
  void key(Key k, bool down) override {
    // Every key but Control is written as "0", so the record is only meaningful while a test sends
    // nothing but Control and Digit0.
    events.push_back(std::string(k == Key::Control ? "ctrl" : "0") + (down ? " down" : " up"));
  }
  void resized(int w, int h) override { size = platform::ScreenSize{w, h}; }

  Colour colour;
  // Starts at a position no test expects, so a move that never arrives cannot pass for one that
  // did.
  ScreenPoint lastMove{-1, -1};
  platform::ScreenSize size{-1, -1};
  std::vector<std::string> events;
};

// Frame and background share one colour, so a pixel check holds anywhere in the window, on its
// frame or inside it.
WindowId addWindow(VirtualDesktop& d, WindowRect r, Colour c, bool topmost = false) {
  VirtualDesktop::WindowParams params;
  params.className = "W";
  params.title = "W";
  params.rect = r;
  params.background = c;
  params.frameColour = c;
  params.topmost = topmost;
  return d.createWindow(params);
}

// Takes screen pixels. The desktop accepts only normalised coordinates here, so each axis is
// converted with its own screen dimension.
void moveTo(VirtualDesktop& d, int x, int y) {
  const auto size = d.screenSize();
  d.sendAbsoluteMouseMove(platform::pixelToNormalised(x, size.width), platform::pixelToNormalised(y, size.height));
}

// The clock advances by holdMs between press and release, so two clicks in a row have their
// presses holdMs plus any pause apart.
void clickAt(VirtualDesktop& d, int x, int y, std::uint32_t holdMs = 10) {
  moveTo(d, x, y);
  d.sendMouseButton(MouseButton::Left, true);
  d.sleepMs(holdMs);
  d.sendMouseButton(MouseButton::Left, false);
}

TEST(VirtualDesktopTest, ComposesInZOrderWithTopmostLayer) {
  VirtualDesktop d(400, 300);
  const Colour red = makeColour(255, 0, 0);
  const Colour green = makeColour(0, 255, 0);
  const Colour blue = makeColour(0, 0, 255);
  const WindowId a = addWindow(d, {0, 0, 200, 200}, red);
  // Created before the green window but topmost, so age and layer disagree about which of the two
  // is in front.
  addWindow(d, {100, 100, 300, 250}, blue, true);
  const WindowId b = addWindow(d, {50, 50, 150, 150}, green);
  PixelView s = d.composeScreen();
  EXPECT_EQ(s.pixel(10, 10), red);
  EXPECT_EQ(s.pixel(60, 60), green);
  EXPECT_EQ(s.pixel(120, 120), blue);  // topmost stays above a newer window
  EXPECT_EQ(d.topLevelWindows().size(), 3u);
  // The middle of the three: blue's topmost layer is above it and the older red window below.
  EXPECT_EQ(d.topLevelWindows()[1], b);

  // (60, 60) lies in red and green but not in blue, which starts at 100, so it shows the order of
  // the two ordinary windows alone.
  d.raiseWindow(a);
  EXPECT_EQ(d.composeScreen().pixel(60, 60), red);
  EXPECT_EQ(d.windowAt(ScreenPoint{60, 60}), a);
  EXPECT_EQ(d.windowAt(ScreenPoint{399, 299}), d.desktopWindow());
  d.setMinimized(a, true);
  EXPECT_EQ(d.composeScreen().pixel(60, 60), green);
  EXPECT_TRUE(d.isVisible(a));  // minimised windows still count as visible
  d.setVisible(b, false);
  EXPECT_FALSE(d.isVisible(b));
  EXPECT_EQ(d.windowAt(ScreenPoint{60, 60}), d.desktopWindow());
}

TEST(VirtualDesktopTest, CaptureIsInclusiveAndBlackOffScreen) {
  VirtualDesktop d(100, 80);
  addWindow(d, {0, 0, 100, 80}, makeColour(9, 8, 7));
  PixelView out;
  // Both edges count: 95 to 104 is 10 columns and 75 to 84 is 10 rows. The screen ends at column
  // 99 and row 79, so only columns and rows 0 to 4 of the result show the window.
  ASSERT_TRUE(d.captureScreen(95, 75, 104, 84, out));
  EXPECT_EQ(out.width(), 10);
  EXPECT_EQ(out.height(), 10);
  EXPECT_EQ(out.pixel(4, 4), makeColour(9, 8, 7));
  // Column 5 is screen column 100, the first one past the right edge; the next check does the same
  // for row 80.
  EXPECT_EQ(out.pixel(5, 4), 0u);
  EXPECT_EQ(out.pixel(4, 5), 0u);
}

TEST(VirtualDesktopTest, MouseGoesToTheWindowUnderTheCursorWithCapture) {
  VirtualDesktop d(800, 600);
  auto page = std::make_shared<PageContent>(makeColour(255, 255, 255));
  VirtualDesktop::WindowParams params;
  params.className = "Game";
  params.title = "Game";
  params.rect = WindowRect{100, 100, 500, 400};
  // The client area starts at (100 + 2, 100 + 20) = (102, 120), so screen point (150, 130) reaches
  // the page as (48, 10).
  params.frame = VirtualDesktop::Frame{2, 20, 2, 2};
  params.content = page;
  const WindowId game = d.createWindow(params);
  // Takes the foreground from the game, so that the later check can show the press giving it back.
  const WindowId other = addWindow(d, {0, 0, 50, 50}, makeColour(0, 0, 0));
  EXPECT_EQ(d.foregroundWindow(), other);

  moveTo(d, 150, 130);
  EXPECT_EQ(page->lastMove, (ScreenPoint{48, 10}));
  d.sendMouseButton(MouseButton::Left, true);
  EXPECT_EQ(d.foregroundWindow(), game);  // a press activates
  moveTo(d, 700, 500);                     // dragged outside: still ours
  EXPECT_EQ(page->lastMove, (ScreenPoint{598, 380}));
  d.sendMouseButton(MouseButton::Left, false);
  EXPECT_EQ(page->events, (std::vector<std::string>{"down 48,10", "up 598,380"}));
  // Two moves and two button changes; each call is logged once.
  EXPECT_TRUE(d.inputLog().size() == 4);
}

TEST(VirtualDesktopTest, DoubleClickNeedsSameButtonPlaceAndTime) {
  VirtualDesktop d(800, 600);
  auto page = std::make_shared<PageContent>(makeColour(255, 255, 255));
  VirtualDesktop::WindowParams params;
  params.title = "Game";
  params.rect = WindowRect{0, 0, 400, 300};
  params.content = page;
  d.createWindow(params);
  struct Case {
    int secondX;
    std::uint32_t gapMs;
    // Whether the second press should arrive as a double click instead of a plain press.
    bool isDouble;
  } cases[] = {
      {100, 10, true},
      {102, 10, true},    // within the double-click distance
      {103, 10, false},   // too far
      {100, 490, true},   // presses 10 + 490 = 500 ms apart
      {100, 491, false},  // 501 ms apart
  };
  for (const Case& c : cases) {
    page->events.clear();
    // Puts the previous case's last press far in the past, so it cannot pair with this case's
    // first one.
    d.advance(5000);
    clickAt(d, 100, 50, 10);
    d.sleepMs(c.gapMs);
    clickAt(d, c.secondX, 50, 10);
    ASSERT_EQ(page->events.size(), 4u);
    // The events are press, release, press, release, so index 2 is the second press; rfind gives 0
    // only when the text begins with "double".
    EXPECT_EQ(page->events[2].rfind("double", 0) == 0, c.isDouble) << c.secondX << " " << c.gapMs;
  }
  // A third quick press starts a new pair.
  page->events.clear();
  d.advance(5000);
  clickAt(d, 10, 10);
  clickAt(d, 10, 10);
  clickAt(d, 10, 10);
  ASSERT_EQ(page->events.size(), 6u);
  EXPECT_EQ(page->events[2], "double 10,10");
  // All three presses are 10 ms apart at one place, yet the third is a plain press: a press
  // already used in a double click does not start another.
  EXPECT_EQ(page->events[4], "down 10,10");
}

TEST(VirtualDesktopTest, BrowserZoomResetAndResize) {
  VirtualDesktop d(1920, 1080);
  auto page = std::make_shared<PageContent>(makeColour(40, 80, 120));
  const auto browser = d.createBrowser(WindowRect{10, 20, 1010, 820}, "Game - Browser", page, 1.25);
  EXPECT_EQ(d.windowClass(browser.frame), "Chrome_WidgetWin_1");
  EXPECT_EQ(d.windowClass(browser.page), "Chrome_RenderWidgetHostHWND");
  EXPECT_EQ(d.parentOf(browser.page), browser.frame);
  WindowRect pageRect;
  ASSERT_TRUE(d.windowRect(browser.page, pageRect));
  const int b = VirtualDesktop::kBrowserBorder;
  const int bar = VirtualDesktop::kBrowserToolbarHeight;
  // The toolbar takes the place of the top border, so the height loses bar and one border while
  // the width loses two borders.
  EXPECT_EQ(pageRect, (WindowRect{10 + b, 20 + bar, 1010 - b, 820 - b}));
  const int pageW = 1000 - 2 * b;
  const int pageH = 800 - bar - b;

  // Zoomed: the page draws at a smaller logical size, scaled up.
  d.composeScreen();
  // The logical size is the page area divided by the zoom and rounded to the nearest pixel. It is
  // read after composing, as are the later sizes.
  EXPECT_EQ(page->size, (platform::ScreenSize{static_cast<int>(std::lround(pageW / 1.25)),
                                              static_cast<int>(std::lround(pageH / 1.25))}));
  moveTo(d, pageRect.left + 100, pageRect.top + 50);
  // Mouse positions are divided by the zoom too: 100 / 1.25 = 80 and 50 / 1.25 = 40.
  EXPECT_EQ(page->lastMove, (ScreenPoint{80, 40}));

  // Ctrl+0 on the foreground browser resets the zoom and is not passed on.
  d.setForegroundWindow(browser.frame);
  d.sendKey(Key::Digit0, true);  // without Ctrl: an ordinary key for the page
  d.sendKey(Key::Digit0, false);
  EXPECT_DOUBLE_EQ(d.pageZoom(browser.frame), 1.25);
  d.sendKey(Key::Control, true);
  d.sendKey(Key::Digit0, true);
  d.sendKey(Key::Digit0, false);
  d.sendKey(Key::Control, false);
  EXPECT_DOUBLE_EQ(d.pageZoom(browser.frame), 1.0);
  // The second "0 down" is absent because the shortcut swallowed it, but its release still reaches
  // the page.
  EXPECT_EQ(page->events, (std::vector<std::string>{"0 down", "0 up", "ctrl down", "0 up", "ctrl up"}));
  PixelView s = d.composeScreen();
  EXPECT_EQ(page->size, (platform::ScreenSize{pageW, pageH}));
  EXPECT_EQ(s.pixel(pageRect.left, pageRect.top), makeColour(1, 2, 3));
  EXPECT_EQ(s.pixel(pageRect.left + 1, pageRect.top), makeColour(40, 80, 120));

  // Resizing keeps the top-left corner and re-lays the page area.
  ASSERT_TRUE(d.resizeWindow(browser.frame, 848 + 2 * b, 600 + bar + b));
  ASSERT_TRUE(d.windowRect(browser.page, pageRect));
  EXPECT_EQ(pageRect.width(), 848);
  EXPECT_EQ(pageRect.height(), 600);
  EXPECT_EQ(pageRect.left, 10 + b);
  d.composeScreen();
  EXPECT_EQ(page->size, (platform::ScreenSize{848, 600}));
}

TEST(VirtualDesktopTest, DescendantsParentsAndDestroy) {
  VirtualDesktop d(800, 600);
  const auto browser = d.createBrowser(WindowRect{0, 0, 600, 500}, "B", nullptr);
  VirtualDesktop::WindowParams params;
  params.className = "Inner";
  const WindowId inner = d.createChild(browser.page, params);
  // The list reaches below direct children: inner belongs to the page, not to the frame.
  EXPECT_EQ(d.descendants(browser.frame), (std::vector<WindowId>{browser.page, inner}));
  EXPECT_EQ(d.windowAt(ScreenPoint{300, 300}), browser.page);
  EXPECT_EQ(d.topLevelWindowAt(ScreenPoint{300, 300}), browser.frame);
  EXPECT_EQ(d.topLevelWindowAt(ScreenPoint{700, 550}), d.desktopWindow());
  // Destroying the frame takes the whole tree with it. Queries on the dead ids then answer false
  // or an empty string.
  d.destroyWindow(browser.frame);
  EXPECT_FALSE(d.windowExists(inner));
  EXPECT_FALSE(d.windowExists(browser.page));
  WindowRect r;
  EXPECT_FALSE(d.windowRect(browser.frame, r));
  EXPECT_EQ(d.windowClass(browser.frame), "");
  EXPECT_TRUE(d.topLevelWindows().empty());
}

TEST(VirtualDesktopTest, TopLevelWindowAtFollowsZOrderAndVisibility) {
  VirtualDesktop d(800, 600);
  VirtualDesktop::WindowParams params;
  params.title = "Lower";
  params.rect = WindowRect{0, 0, 400, 300};
  params.processId = 31;
  const WindowId lower = d.createWindow(params);
  params.title = "Upper";
  params.rect = WindowRect{200, 100, 600, 400};
  params.processId = 0;
  const WindowId upper = d.createWindow(params);
  // (250, 150) lies in both windows and (50, 50) only in the lower one.
  EXPECT_EQ(d.topLevelWindowAt(ScreenPoint{250, 150}), upper);
  EXPECT_EQ(d.topLevelWindowAt(ScreenPoint{50, 50}), lower);
  d.setMinimized(upper, true);
  EXPECT_EQ(d.topLevelWindowAt(ScreenPoint{250, 150}), lower);
  EXPECT_EQ(d.windowProcessId(lower), 31u);
  EXPECT_EQ(d.windowProcessId(upper), 0u);
  EXPECT_EQ(d.windowFacts({lower}).front().processId, 31u);
}

TEST(VirtualDesktopTest, ClockIsManualUnlessReal) {
  VirtualDesktop d(10, 10);
  d.setTickCount(100);
  d.sleepMs(50);
  EXPECT_EQ(d.tickCount(), 150u);
  d.advance(25);
  EXPECT_EQ(d.tickCount(), 175u);
  d.useRealClock(true);
  const std::uint32_t before = d.tickCount();
  d.sleepMs(20);
  // At least 20, not exactly 20, since a real sleep may run over. The unsigned difference stays
  // right even if the counter wraps between the two readings.
  EXPECT_GE(d.tickCount() - before, 20u);
}

}  // namespace

namespace {

TEST(VirtualDesktopTest, PartialCaptureEqualsTheComposedScreen) {
  VirtualDesktop d(300, 200);
  auto page = std::make_shared<PageContent>(makeColour(40, 80, 120));
  d.createBrowser(WindowRect{-20, 30, 200, 180}, "B", page, 1.5);
  addWindow(d, {150, 10, 260, 90}, makeColour(200, 10, 10));
  addWindow(d, {100, 120, 320, 230}, makeColour(10, 200, 10), true);
  const PixelView full = d.composeScreen();
  // In turn: the whole screen, an area off the top-left corner, one across window edges, one off
  // the bottom-right corner, and a single pixel.
  const WindowRect areas[] = {{0, 0, 299, 199}, {-10, -10, 40, 50}, {95, 25, 180, 150}, {250, 150, 330, 260}, {7, 7, 7, 7}};
  for (const WindowRect& a : areas) {
    PixelView part;
    ASSERT_TRUE(d.captureScreen(a.left, a.top, a.right, a.bottom, part));
    EXPECT_TRUE(part == full.crop(a.left, a.top, a.right, a.bottom)) << a.left << "," << a.top;
  }
  PixelView none;
  // The right edge is left of the left one, which makes the width 9 - 10 + 1 = 0: the capture is
  // refused and the view stays empty.
  EXPECT_FALSE(d.captureScreen(10, 10, 9, 10, none));
  EXPECT_TRUE(none.empty());
}

}  // namespace
