// Drags and key chords of the input driver on a real X server (the test's own Xvfb
// with openbox), received by a plain X11 window that records what arrives.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "input/Drag.h"
#include "input/Keys.h"
#include "input/Mouse.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11TestWindow.h"

namespace {

using platform::Key;
using platform::PixelView;
using platform::ScreenPoint;
using platform::X11TestWindow;
using Kind = X11TestWindow::Event::Kind;

// The size of the picture inside the frame; the window manager's frame comes on top of it.
constexpr int kWidth = 500;
constexpr int kHeight = 400;

PixelView plainPicture() {
  PixelView p(kWidth, kHeight);
  p.fill(platform::makeColour(40, 120, 60));
  return p;
}

// Waits until `done` holds, pumping the window, for up to two seconds.
template <typename F>
bool eventually(X11TestWindow& w, F done) {
  // At most 200 rounds of 10 ms. Pumping in each round lets the window take in events while the
  // condition is awaited.
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    w.pump(10);
  }
  // Looks once more, since the last pump may have brought what was awaited.
  return done();
}

std::unique_ptr<X11TestWindow> openWindow(const char* title, int x, int y) {
  X11TestWindow::Options options;
  // The drag test compares every single motion event, so these have to be recorded.
  options.recordMotion = true;
  return std::make_unique<X11TestWindow>("MivexGestures", title, x, y, plainPicture(), options);
}

class GesturesOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desk.isOpen()) << desk.openError();
    window = openWindow("Drag Target", 200, 150);
    ASSERT_TRUE(window->isOpen());
    id = window->id();
    // The window manager shows the window in its own time, and the frame is read only after that.
    ASSERT_TRUE(eventually(*window, [&] { return desk.isVisible(id); }));
    const std::vector<long> e = window->frameExtents();
    // The extents come in the order left, right, top, bottom. Gestures count from the frame's
    // outer corner but the window records positions inside it, so the tests add these two values
    // to a client point.
    frameLeft = static_cast<int>(e[0]);
    frameTop = static_cast<int>(e[2]);
    // Parks the cursor outside the window, and the wait below makes sure it is there before a
    // gesture takes it as the position to return to.
    input::sendAbsoluteMove(desk, 5, 6);
    ASSERT_TRUE(eventually(*window, [&] { return desk.cursorPosition() == ScreenPoint{5, 6}; }));
  }

  // Key events of a window as "down NAME" / "up NAME".
  static std::vector<std::string> keys(const X11TestWindow& w) {
    std::vector<std::string> out;
    for (const auto& ev : w.events()) {
      if (ev.kind == Kind::KeyDown) out.push_back("down " + ev.key);
      if (ev.kind == Kind::KeyUp) out.push_back("up " + ev.key);
    }
    return out;
  }

  platform::X11Desktop desk;
  std::unique_ptr<X11TestWindow> window;
  platform::WindowId id = 0;
  int frameLeft = 0;
  int frameTop = 0;
};

TEST_F(GesturesOnX11, DragPressesAtTheFromPointMovesBetweenAndReleasesAtTheToPoint) {
  input::DragTiming timing;
  timing.steps = 6;
  ASSERT_TRUE(input::dragInWindow(desk, id, frameLeft + 30, frameTop + 40, frameLeft + 330, frameTop + 280,
                                  input::kLeftButton, timing));
  ASSERT_TRUE(eventually(*window, [&] {
    for (const auto& ev : window->events())
      if (ev.kind == Kind::ButtonUp) return true;
    return false;
  }));
  const auto& ev = window->events();
  // The size of the list stands for not found. Without a press, press stays at the size and the
  // ASSERT_LT below fails.
  std::size_t press = ev.size();
  std::size_t release = ev.size();
  for (std::size_t i = 0; i < ev.size(); ++i) {
    // Takes the first press and, on the next line, the last release, so a stray extra pair would
    // end up between them and fail the motion check.
    if (ev[i].kind == Kind::ButtonDown && press == ev.size()) press = i;
    if (ev[i].kind == Kind::ButtonUp) release = i;
  }
  ASSERT_LT(press, release);
  EXPECT_EQ(ev[press].button, 1);
  EXPECT_EQ(ev[press].x, 30);
  EXPECT_EQ(ev[press].y, 40);
  EXPECT_EQ(ev[release].button, 1);
  EXPECT_EQ(ev[release].x, 330);
  EXPECT_EQ(ev[release].y, 280);
  // The motion in between: every step, on the line, each further on, the last at the to point.
  std::vector<ScreenPoint> motion;
  for (std::size_t i = press + 1; i < release; ++i) {
    ASSERT_EQ(ev[i].kind, Kind::Motion);
    motion.push_back(ScreenPoint{ev[i].x, ev[i].y});
  }
  ASSERT_EQ(motion.size(), 6u);
  for (std::size_t i = 0; i < motion.size(); ++i) {
    // The way is 300 across and 240 down in six steps, so 50 and 40 each: 80, 80 first and 330,
    // 280 last.
    EXPECT_EQ(motion[i].x, 30 + 50 * static_cast<int>(i + 1));
    EXPECT_EQ(motion[i].y, 40 + 40 * static_cast<int>(i + 1));
  }
  EXPECT_TRUE(eventually(*window, [&] { return desk.cursorPosition() == ScreenPoint{5, 6}; }));
  EXPECT_FALSE(input::isMouseButtonDown(desk));
}

TEST_F(GesturesOnX11, RefusedDragsSendNothing) {
  EXPECT_FALSE(input::dragInWindow(desk, id, -1, frameTop + 40, frameLeft + 100, frameTop + 40));
  // 200 pixels more than the picture's width reach past the right frame as well.
  EXPECT_FALSE(input::dragInWindow(desk, id, frameLeft + 10, frameTop + 40, frameLeft + kWidth + 200, frameTop + 40));
  // The cursor is parked at 5, 6, so this press goes to the desktop and the window does not record
  // it.
  desk.sendMouseButton(platform::MouseButton::Left, true);  // the user holds the button (on the desktop)
  ASSERT_TRUE(eventually(*window, [&] { return input::isMouseButtonDown(desk); }));
  EXPECT_FALSE(input::dragInWindow(desk, id, frameLeft + 10, frameTop + 40, frameLeft + 100, frameTop + 40));
  desk.sendMouseButton(platform::MouseButton::Left, false);
  ASSERT_TRUE(eventually(*window, [&] { return !input::isMouseButtonDown(desk); }));
  // Leaves time for events still on their way; without it, the check that none arrived could pass
  // too early.
  window->pump(200);
  for (const auto& e : window->events()) EXPECT_NE(e.kind, Kind::ButtonDown);
  EXPECT_EQ(desk.cursorPosition(), (ScreenPoint{5, 6}));
}

TEST_F(GesturesOnX11, WindowClosingDuringTheDragStillGetsTheButtonReleased) {
  input::DragTiming timing;
  timing.steps = 40;
  timing.stepPauseMs = 20;  // 800 ms of motion
  // The window's own program closes it while the drag moves.
  std::thread closer([&] {
    // Falls well inside the 800 ms of motion, so the press has happened and many steps are still
    // to come.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    window->destroy();
  });
  const bool complete =
      input::dragInWindow(desk, id, frameLeft + 20, frameTop + 20, frameLeft + 420, frameTop + 320,
                          input::kLeftButton, timing);
  // The thread uses the window through a reference, so it must have ended before the test goes on.
  // The drag itself only needs the desktop and the id.
  closer.join();
  EXPECT_FALSE(complete);
  EXPECT_FALSE(desk.windowExists(id));
  // The button state belongs to the server, not to the window, so without a release it would
  // remain down after the window is gone.
  EXPECT_FALSE(input::isMouseButtonDown(desk));
  EXPECT_EQ(desk.cursorPosition(), (ScreenPoint{5, 6}));
}

TEST_F(GesturesOnX11, ChordArrivesOnlyWhileTheWindowHasTheFocus) {
  auto other = openWindow("Other Window", 700, 500);
  ASSERT_TRUE(other->isOpen());
  ASSERT_TRUE(desk.setForegroundWindow(other->id()));
  ASSERT_TRUE(eventually(*window, [&] { return desk.foregroundWindow() == other->id(); }));
  EXPECT_FALSE(input::sendKeyChordToWindow(desk, id, {Key::Control, Key::N}));
  window->pump(200);
  // Both windows are pumped, as a chord that was wrongly sent would arrive at the one with the
  // focus.
  other->pump(200);
  EXPECT_TRUE(keys(*window).empty());
  EXPECT_TRUE(keys(*other).empty());

  ASSERT_TRUE(desk.setForegroundWindow(id));
  ASSERT_TRUE(eventually(*window, [&] { return desk.foregroundWindow() == id; }));
  EXPECT_TRUE(input::sendKeyChordToWindow(desk, id, {Key::Control, Key::N}));
  for (Key k : {Key::Return, Key::Escape, Key::F2, Key::F5, Key::D, Key::Digit0})
    EXPECT_TRUE(input::sendKeyChordToWindow(desk, id, {k}));
  // Control and N give four events and the six single keys two each: 4 + 12 = 16.
  ASSERT_TRUE(window->waitForEvents(16, 2000));
  // Gives any surplus event time to arrive, so that the exact comparison below would notice it.
  window->pump(100);
  EXPECT_EQ(keys(*window),
            (std::vector<std::string>{"down Control_L", "down n", "up n", "up Control_L", "down Return", "up Return",
                                      "down Escape", "up Escape", "down F2", "up F2", "down F5", "up F5", "down d",
                                      "up d", "down 0", "up 0"}));
  other->pump(100);
  EXPECT_TRUE(keys(*other).empty());
}

TEST_F(GesturesOnX11, MiddleClickPressesAndReleasesButtonTwoAtThePointWithTheCursorPutBack) {
  ASSERT_TRUE(input::middleClickInWindow(desk, id, frameLeft + 120, frameTop + 90));
  ASSERT_TRUE(eventually(*window, [&] {
    for (const auto& ev : window->events())
      if (ev.kind == Kind::ButtonUp) return true;
    return false;
  }));
  std::vector<std::string> buttons;
  for (const auto& ev : window->events())
    if (ev.kind == Kind::ButtonDown || ev.kind == Kind::ButtonUp)
      buttons.push_back((ev.kind == Kind::ButtonDown ? "down " : "up ") + std::to_string(ev.button) + " at " +
                        std::to_string(ev.x) + "," + std::to_string(ev.y));
  // X numbers the middle button 2. The frame offsets added above cancel out, leaving the client
  // point 120, 90.
  EXPECT_EQ(buttons, (std::vector<std::string>{"down 2 at 120,90", "up 2 at 120,90"}));
  EXPECT_TRUE(eventually(*window, [&] { return desk.cursorPosition() == ScreenPoint{5, 6}; }));
  EXPECT_FALSE(desk.isButtonDown(platform::MouseButton::Middle));
}

TEST_F(GesturesOnX11, RefusedMiddleClicksSendNothing) {
  EXPECT_FALSE(input::middleClickInWindow(desk, id, -1, frameTop + 40));
  EXPECT_FALSE(input::middleClickInWindow(desk, id, frameLeft + kWidth + 200, frameTop + 40));
  // The point itself is harmless here, so only the missing window can be the reason for refusing.
  EXPECT_FALSE(input::middleClickInWindow(desk, platform::kNoWindow, 10, 10));
  // The user holds a button (on the desktop): each of the three.
  for (platform::MouseButton held :
       {platform::MouseButton::Left, platform::MouseButton::Right, platform::MouseButton::Middle}) {
    desk.sendMouseButton(held, true);
    // The press must have reached the server before the click is tried, or the button would not
    // yet count as held.
    ASSERT_TRUE(eventually(*window, [&] { return desk.isButtonDown(held); }));
    EXPECT_FALSE(input::middleClickInWindow(desk, id, frameLeft + 10, frameTop + 40));
    desk.sendMouseButton(held, false);
    // Waits for the release too, so that the next round is refused because of its own button and
    // not this one.
    ASSERT_TRUE(eventually(*window, [&] { return !desk.isButtonDown(held); }));
  }
  window->pump(200);
  for (const auto& e : window->events()) EXPECT_NE(e.kind, Kind::ButtonDown);
  EXPECT_EQ(desk.cursorPosition(), (ScreenPoint{5, 6}));
}

}  // namespace
