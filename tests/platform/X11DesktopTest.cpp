/*
 * Runs the desktop layer against a live X display that must be 1280 by 1024. The fixture opens a
 * probe window with a known picture, waits until it shows, and keeps its id, by which the tests
 * then ask the desktop about it. Points inside the window are worked out from the frame extents,
 * because a window manager may or may not add a frame. Window changes and input reach the other
 * side with a delay, so the tests poll for them while pumping the probe's events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "input/Mouse.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11TestWindow.h"
#include "screen/Capture.h"
#include "screen/ImageSearch.h"
#include "screen/WindowFinder.h"

namespace {

using platform::PixelView;
using platform::ScreenPoint;
using platform::WindowRect;
using platform::X11TestWindow;
using Kind = X11TestWindow::Event::Kind;

constexpr int kWidth = 500;
constexpr int kHeight = 420;

PixelView probePicture() {
  PixelView p(kWidth, kHeight);
  // Each colour follows from its position, so a shifted crop does not compare equal. At (100, 60)
  // red is 300 & 255 = 44, green is also 44 and blue is 100 ^ 60 = 88.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p.setPixel(x, y, platform::makeColour((x * 3) & 0xFF, (y * 5) & 0xFF, (x ^ y) & 0xFF));
  return p;
}

// Waits until `done` holds, polling for up to two seconds.
template <typename F>
bool eventually(X11TestWindow& w, F done) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    w.pump(10);
  }
  // The last pump may have brought the change, so the condition gets one more test.
  return done();
}

class X11DesktopTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the bodies may use the window and
  // its id without checking them.
  void SetUp() override {
    ASSERT_TRUE(desk.isOpen()) << desk.openError();
    window = std::make_unique<X11TestWindow>("MivexProbe", "Probe Window", 200, 150, picture);
    ASSERT_TRUE(window->isOpen());
    id = window->id();
    // Mapping a window takes effect later, and a test that asked at once could find it not yet
    // visible.
    ASSERT_TRUE(eventually(*window, [&] { return desk.isVisible(id); }));
  }

  // Members are built in this order, so the picture is ready when SetUp hands it to the window.
  platform::X11Desktop desk;
  PixelView picture = probePicture();
  std::unique_ptr<X11TestWindow> window;
  platform::WindowId id = 0;
};

TEST_F(X11DesktopTest, FindsTheWindowByClassTitleAndPlace) {
  EXPECT_EQ(desk.screenSize(), (platform::ScreenSize{1280, 1024}));
  EXPECT_EQ(desk.windowClass(id), "MivexProbe");
  EXPECT_EQ(desk.windowTitle(id), "Probe Window");
  EXPECT_FALSE(desk.isMinimized(id));
  const auto top = desk.topLevelWindows();
  ASSERT_FALSE(top.empty());
  // The probe must lead the list, so no other listed window may come before it on the test
  // display.
  EXPECT_EQ(top.front(), id);

  screen::GameWindowState state;
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, id);

  // The extents come in the order left, right, top, bottom.
  const std::vector<long> e = window->frameExtents();
  WindowRect r;
  ASSERT_TRUE(desk.windowRect(id, r));
  // The desktop's rectangle is the outer one, so the frame is added to the client size on both
  // sides.
  EXPECT_EQ(r.width(), kWidth + e[0] + e[1]);
  EXPECT_EQ(r.height(), kHeight + e[2] + e[3]);
  // The game point check: the window at a client point and on the frame is ours.
  state.originX = static_cast<int>(e[0]) + 100;
  state.originY = static_cast<int>(e[2]) + 100;
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.rememberedGameWindow, id);
  // Without a top extent there is no title bar, and the point one pixel down would lie in the
  // client area.
  if (e[2] > 0) {
    // The window found on the title bar can be the manager's frame, so it is traced to its
    // top-level window before the comparison.
    EXPECT_EQ(screen::topLevelAncestor(desk, desk.windowAt(ScreenPoint{r.left + 40, r.top + 1})), id);
  }
  // This is the last pixel of the screen. The probe, asked for at (200, 150), ends far from it, so
  // the root must answer.
  EXPECT_EQ(desk.windowAt(ScreenPoint{1279, 1023}), desk.desktopWindow());
}

TEST_F(X11DesktopTest, HelperWindowsAreNoTopLevelWindows) {
  // These windows are larger than the probe in both directions, so being too small cannot be what
  // keeps them off the list.
  const PixelView big(700, 600);
  X11TestWindow dock("MivexDock", "Dock", 0, 0, big, {"DOCK", false});
  X11TestWindow tip("MivexTip", "Tip", 10, 10, big, {"TOOLTIP", false});
  X11TestWindow dialog("MivexDialog", "Dialog", 30, 30, big, {"DIALOG", false});
  X11TestWindow loose("MivexLoose", "Loose", 20, 20, big, {"", true});
  ASSERT_TRUE(dock.isOpen() && tip.isOpen() && loose.isOpen() && dialog.isOpen());
  const auto top = desk.topLevelWindows();
  const auto listed = [&](platform::WindowId w) { return std::find(top.begin(), top.end(), w) != top.end(); };
  EXPECT_FALSE(listed(dock.id()));
  EXPECT_FALSE(listed(tip.id()));
  EXPECT_FALSE(listed(loose.id()));
  // The dialog is the counterexample: a window type as such does not exclude a window.
  EXPECT_TRUE(listed(dialog.id()));
  EXPECT_TRUE(listed(id));
  // The override-redirect window lies over the probe: the window there is not the probe.
  WindowRect r;
  ASSERT_TRUE(desk.windowRect(id, r));
  EXPECT_EQ(desk.windowAt(ScreenPoint{r.left + 20, r.top + 20}), loose.id());
}

// The window the user sees at a point, whichever program made it: the client of a
// framed window (also on its frame), an unframed window itself, the root elsewhere.
TEST_F(X11DesktopTest, TopLevelWindowAtIsTheWindowTheUserSeesThere) {
  WindowRect r;
  ASSERT_TRUE(desk.windowRect(id, r));
  const std::vector<long> e = window->frameExtents();
  const ScreenPoint inside{r.left + static_cast<int>(e[0]) + 50, r.top + static_cast<int>(e[2]) + 50};
  EXPECT_EQ(desk.topLevelWindowAt(inside), id);
  if (e[2] > 0) {
    EXPECT_EQ(desk.topLevelWindowAt(ScreenPoint{r.left + 40, r.top + 1}), id) << "title bar";
  }
  EXPECT_EQ(desk.topLevelWindowAt(ScreenPoint{1279, 1023}), desk.desktopWindow());

  // The menu covers 60 to 179 pixels right of the probe's left edge and 60 to 149 below its top,
  // so the points asked below fall clearly in or out of it.
  const PixelView small(120, 90);
  X11TestWindow menu("MivexMenu", "Menu", r.left + 60, r.top + 60, small, {"", true});
  X11TestWindow other("MivexOther", "Other", r.left + 300, r.top + 200, small);
  ASSERT_TRUE(menu.isOpen() && other.isOpen());
  // A managed window shows only after the manager has handled it, so the wait is for its effect at
  // a point inside it.
  ASSERT_TRUE(
      eventually(other, [&] { return desk.topLevelWindowAt(ScreenPoint{r.left + 330, r.top + 230}) == other.id(); }));
  EXPECT_EQ(desk.topLevelWindowAt(ScreenPoint{r.left + 70, r.top + 70}), menu.id());
  // Right of the menu and left of the other window, the probe itself is still what shows.
  EXPECT_EQ(desk.topLevelWindowAt(ScreenPoint{r.left + 250, r.top + 150}), id);
}

TEST_F(X11DesktopTest, SnapshotIsPixelExactAndOneLarger) {
  const std::vector<long> e = window->frameExtents();
  PixelView snap;
  ASSERT_TRUE(screen::snapshotGameWindow(desk, id, snap));
  EXPECT_EQ(snap.width(), kWidth + e[0] + e[1] + 1);
  EXPECT_EQ(snap.height(), kHeight + e[2] + e[3] + 1);
  // The crop's corners are both included, hence the minus one: without a frame, 0 to 499 gives the
  // 500 columns of the picture.
  const PixelView client = snap.crop(static_cast<int>(e[0]), static_cast<int>(e[2]),
                                     static_cast<int>(e[0]) + kWidth - 1, static_cast<int>(e[2]) + kHeight - 1);
  EXPECT_TRUE(client == picture);
  screen::Point at;
  ASSERT_TRUE(screen::matchTemplate(snap, picture, at));
  // A match is reported by its centre, which without a frame is (250, 210).
  EXPECT_EQ(at, (screen::Point{static_cast<int>(e[0]) + kWidth / 2, static_cast<int>(e[2]) + kHeight / 2}));

  // Off-screen parts of a capture are black.
  PixelView edge;
  // Both corners count, so 1270 to 1289 is 20 columns. Pixel (15, 8) is screen point (1285, 1028),
  // past the right and the bottom edge.
  ASSERT_TRUE(desk.captureScreen(1270, 1020, 1289, 1029, edge));
  EXPECT_EQ(edge.width(), 20);
  EXPECT_EQ(edge.pixel(15, 8), 0u);
}

TEST_F(X11DesktopTest, ClickArrivesAtTheWindowPointAndTheCursorReturns) {
  const std::vector<long> e = window->frameExtents();
  // The cursor is parked outside the probe first, so that its return can be told from having
  // stayed at the click.
  input::sendAbsoluteMove(desk, 5, 6);
  ASSERT_TRUE(eventually(*window, [&] { return desk.cursorPosition() == ScreenPoint{5, 6}; }));
  // The click takes window coordinates that include the frame, while the event reports client
  // coordinates. Adding the extents here makes the event read (30, 40).
  const int left = static_cast<int>(e[0]) + 30;
  const int top = static_cast<int>(e[2]) + 40;
  ASSERT_TRUE(input::clickInRect(desk, id, left, top, left + 1, top + 1, input::kLeftButton, true, 20, 0, 8));
  // Press and release must both have arrived before the events are indexed.
  ASSERT_TRUE(window->waitForEvents(2, 2000));
  const auto& ev = window->events();
  EXPECT_EQ(ev[0].kind, Kind::ButtonDown);
  EXPECT_EQ(ev[0].button, 1);
  EXPECT_EQ(ev[0].x, 30);
  EXPECT_EQ(ev[0].y, 40);
  EXPECT_EQ(ev[1].kind, Kind::ButtonUp);
  EXPECT_TRUE(eventually(*window, [&] { return desk.cursorPosition() == ScreenPoint{5, 6}; }));
  EXPECT_FALSE(input::isMouseButtonDown(desk));
}

TEST_F(X11DesktopTest, CtrlZeroArrivesAsKeyEvents) {
  // sendKey names no window, so the keys go to whichever has the focus. The probe must have it
  // before the first key is sent.
  ASSERT_TRUE(desk.setForegroundWindow(id));
  ASSERT_TRUE(eventually(*window, [&] { return desk.foregroundWindow() == id; }));
  desk.sendKey(platform::Key::Control, true);
  desk.sendKey(platform::Key::Digit0, true);
  desk.sendKey(platform::Key::Digit0, false);
  desk.sendKey(platform::Key::Control, false);
  ASSERT_TRUE(window->waitForEvents(4, 2000));
  std::vector<std::string> seen;
  for (const auto& ev : window->events()) {
    // An event that is no key event becomes "? " and so fails the comparison instead of being
    // dropped.
    seen.push_back((ev.kind == Kind::KeyDown ? "down " : ev.kind == Kind::KeyUp ? "up " : "? ") + ev.key);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"down Control_L", "down 0", "up 0", "up Control_L"}));
}

TEST_F(X11DesktopTest, ButtonState) {
  // The press is made away from the probe, so it does not land on it.
  input::sendAbsoluteMove(desk, 1000, 900);
  desk.sendMouseButton(platform::MouseButton::Left, true);
  EXPECT_TRUE(eventually(*window, [&] { return desk.isButtonDown(platform::MouseButton::Left); }));
  EXPECT_FALSE(desk.buttonsSwapped());
  // The server keeps the button held until it is released, which would disturb later tests.
  desk.sendMouseButton(platform::MouseButton::Left, false);
  EXPECT_TRUE(eventually(*window, [&] { return !input::isMouseButtonDown(desk); }));
}

// Needs a window manager: iconifying is a request to it, which a loaded manager
// can be slow to carry out, so it is asked again, as a person clicks again.
TEST_F(X11DesktopTest, MinimisedWindowIsNoCandidate) {
  bool minimised = false;
  for (int attempt = 0; attempt < 3 && !minimised; ++attempt) {
    window->iconify();
    // Either sign counts, because managers differ in how they mark an iconified window.
    minimised = eventually(*window, [&] { return desk.isMinimized(id) || !desk.isVisible(id); });
  }
  EXPECT_TRUE(minimised);
  screen::GameWindowState state;
  EXPECT_FALSE(screen::FindGameWindow(desk, state));
}

TEST_F(X11DesktopTest, VanishedWindowIsHarmless) {
  // The fixture's id now names a window that is gone. Xlib's default error handler ends the
  // process on such an id, so each question must come back with a plain negative answer.
  window->destroy();
  EXPECT_FALSE(desk.windowExists(id));
  WindowRect r;
  EXPECT_FALSE(desk.windowRect(id, r));
  EXPECT_EQ(desk.windowClass(id), "");
  EXPECT_EQ(desk.windowTitle(id), "");
  EXPECT_FALSE(desk.isVisible(id));
  EXPECT_FALSE(desk.isMinimized(id));
  EXPECT_TRUE(desk.descendants(id).empty());
  EXPECT_FALSE(desk.resizeWindow(id, 600, 500));
  EXPECT_FALSE(input::clickInRect(desk, id, 0, 0, 5, 5, 0, true, 0, 0, 0));
  PixelView snap;
  EXPECT_FALSE(screen::snapshotGameWindow(desk, id, snap));
}

TEST_F(X11DesktopTest, ResizeKeepsTheCorner) {
  WindowRect before;
  ASSERT_TRUE(desk.windowRect(id, before));
  ASSERT_TRUE(desk.resizeWindow(id, before.width() + 40, before.height() - 20));
  WindowRect after;
  // Each poll refills the rectangle, so the checks below see the one that had the new width.
  ASSERT_TRUE(eventually(*window, [&] {
    return desk.windowRect(id, after) && after.width() == before.width() + 40;
  }));
  EXPECT_EQ(after.height(), before.height() - 20);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

TEST(X11DesktopOpenTest, BadDisplayIsReported) {
  // This test uses no fixture, as it needs a desktop that fails to open.
  platform::X11Desktop bad(":4242");
  EXPECT_FALSE(bad.isOpen());
  EXPECT_FALSE(bad.openError().empty());
  EXPECT_TRUE(bad.topLevelWindows().empty());
  PixelView out;
  EXPECT_FALSE(bad.captureScreen(0, 0, 9, 9, out));
  // Even a failed capture gives the output its size: 0 to 9 with both ends is 10 columns.
  EXPECT_EQ(out.width(), 10);
}

}  // namespace
