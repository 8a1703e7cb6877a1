/*
 * Drives the mouse input functions against a VirtualDesktop, whose settable clock, cursor and
 * input log make each event and its time checkable. A click starts as a rectangle in window-image
 * coordinates, takes a random offset, becomes a screen point and goes out as move, press, release
 * and an optional move back. The log shows it in screen coordinates, the window's content in
 * client coordinates. The random source and the pump callback outlive a single call, so a test
 * that sets one must clear it again. Tests without the fixture cover coordinate scaling, pumped
 * waiting and the primary button's state.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "input/Mouse.h"
#include "platform/AbsoluteCoords.h"
#include "platform/virtual/VirtualDesktop.h"

namespace {

using platform::MouseButton;
using platform::ScreenPoint;
using platform::VirtualDesktop;
using platform::WindowRect;
using Event = VirtualDesktop::InputEvent;

// What the window under the cursor received, in client coordinates.
class RecordingContent : public platform::WindowContent {
 public:
  struct Press {
    MouseButton button;
    bool down;
    bool doubleClick;
    int x, y;
  };
  void paint(platform::PixelView& v) override { v.fill(platform::makeColour(255, 255, 255)); }
  void mouseButton(MouseButton b, bool down, int x, int y) override { presses.push_back({b, down, false, x, y}); }
  // Stored as a press with the flag set, so one list keeps the order of plain and double presses.
  void mouseDoubleClick(MouseButton b, int x, int y) override { presses.push_back({b, true, true, x, y}); }
  std::vector<Press> presses;
};

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = std::make_shared<RecordingContent>();
    VirtualDesktop::WindowParams params;
    params.className = "Game";
    params.title = "Game";
    params.rect = WindowRect{300, 200, 1100, 800};
    params.frame = VirtualDesktop::Frame{4, 30, 4, 4};
    params.content = content;
    window = desk.createWindow(params);
    desk.setCursor(ScreenPoint{7, 9});
    desk.setTickCount(1000);
    // Deterministic draws: the queue first, then zeros.
    input::setRandomSource([this] {
      // A test that queues no draws thus clicks the rectangle's top left corner with the shortest
      // hold.
      if (draws.empty()) return 0;
      const int v = draws.front();
      draws.pop_front();
      return v;
    });
  }
  // The random source captures this fixture, so it must be cleared before the fixture is
  // destroyed, or a later draw would call into a dead object.
  void TearDown() override {
    input::setRandomSource(nullptr);
    input::setPumpCallback(nullptr);
  }
  // The rectangle is 6 by 6. The last three numbers are milliseconds: 30 from the release to the
  // move back, 20 from the move to the press, and 8 as the shortest hold.
  bool click(bool restore = true, int button = input::kLeftButton) {
    return input::clickInRect(desk, window, 100, 200, 106, 206, button, restore, 30, 20, 8);
  }

  VirtualDesktop desk{1920, 1080};
  // Shared with the window, so a test can read the presses after the desktop has delivered them.
  std::shared_ptr<RecordingContent> content;
  platform::WindowId window = 0;
  std::deque<int> draws;
};

TEST_F(MouseTest, ClickSequenceTimesAndRestoredCursor) {
  draws = {3, 4, 13};  // x offset, y offset, hold extra (13 mod 8 = 5)
  ASSERT_TRUE(click());
  const auto& log = desk.inputLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].kind, Event::Kind::Move);
  // Window origin plus rectangle corner plus draw: 300 + 100 + 3 = 403 and 200 + 200 + 4 = 404.
  EXPECT_EQ(log[0].at, (ScreenPoint{403, 404}));
  EXPECT_EQ(log[1].kind, Event::Kind::Button);
  EXPECT_TRUE(log[1].down);
  EXPECT_EQ(log[1].button, MouseButton::Left);
  EXPECT_EQ(log[1].time, 1020u);           // after the 20 ms settle
  EXPECT_FALSE(log[2].down);
  EXPECT_EQ(log[2].time, 1020u + 8 + 5);   // hold base + random 0..7
  EXPECT_EQ(log[3].kind, Event::Kind::Move);
  EXPECT_EQ(log[3].time, 1033u + 30);
  EXPECT_EQ(log[3].at, (ScreenPoint{7, 9}));
  EXPECT_EQ(desk.cursorPosition(), (ScreenPoint{7, 9}));
  // The window saw the press at the window-image point minus its frame.
  ASSERT_EQ(content->presses.size(), 2u);
  EXPECT_EQ(content->presses[0].x, 103 - 4);
  EXPECT_EQ(content->presses[0].y, 204 - 30);
}

TEST_F(MouseTest, ClickPointNeverOnTheRightOrBottomEdge) {
  std::set<int> xs;
  std::set<int> ys;
  for (int r = 0; r < 40; ++r) {
    desk.clearInputLog();
    // Both 7r + 1 and 5r + 2 run through all remainders modulo 6, since 7 and 5 share no factor
    // with 6. Every offset therefore turns up within six rounds, and 106 or 206 would show if the
    // edge were included.
    draws = {r * 7 + 1, r * 5 + 2, 0};
    ASSERT_TRUE(click(false));
    const ScreenPoint at = desk.inputLog().front().at;
    xs.insert(at.x - 300);
    ys.insert(at.y - 200);
  }
  EXPECT_EQ(xs, (std::set<int>{100, 101, 102, 103, 104, 105}));
  EXPECT_EQ(ys, (std::set<int>{200, 201, 202, 203, 204, 205}));
}

TEST_F(MouseTest, SwappedButtonsUseTheOtherPhysicalButton) {
  desk.setButtonsSwapped(true);
  ASSERT_TRUE(click());
  // Entry 0 is the move, so the press and the release are entries 1 and 2.
  EXPECT_EQ(desk.inputLog()[1].button, MouseButton::Right);
  EXPECT_EQ(desk.inputLog()[2].button, MouseButton::Right);
  desk.clearInputLog();
  ASSERT_TRUE(click(true, input::kRightButton));
  EXPECT_EQ(desk.inputLog()[1].button, MouseButton::Left);
}

TEST_F(MouseTest, GoneWindowGetsNoInputAtAll) {
  desk.destroyWindow(window);
  draws = {1, 1, 1};
  EXPECT_FALSE(click());
  EXPECT_FALSE(input::doubleClickInRect(desk, window, 0, 0, 5, 5, 0, true, 30, 20, 20));
  // A click on a gone window must fail before its first move; otherwise the cursor would be left
  // away from 7,9.
  EXPECT_TRUE(desk.inputLog().empty());
  EXPECT_EQ(desk.cursorPosition(), (ScreenPoint{7, 9}));
}

TEST_F(MouseTest, DoubleClickArrivesAsADoubleClick) {
  draws = {2, 2, 7, 7};
  ASSERT_TRUE(input::doubleClickInRect(desk, window, 100, 200, 106, 206, 0, true, 30, 20, 20));
  const auto& log = desk.inputLog();
  // Move, press, release, press, release, move back. The content gets four of these, and its entry
  // 2 is the second press.
  ASSERT_EQ(log.size(), 6u);
  // Second press 10 ms after the first release; both holds 20 + 7.
  EXPECT_EQ(log[3].time - log[2].time, 10u);
  EXPECT_EQ(log[2].time - log[1].time, 27u);
  EXPECT_EQ(log[4].time - log[3].time, 27u);
  ASSERT_EQ(content->presses.size(), 4u);
  EXPECT_FALSE(content->presses[0].doubleClick);
  EXPECT_TRUE(content->presses[2].doubleClick);
  EXPECT_EQ(desk.cursorPosition(), (ScreenPoint{7, 9}));
}

// With no width or height there is no range to draw from, so even large draws must leave the point
// at 300 + 50, 200 + 60.
TEST_F(MouseTest, EmptyRectangleClicksItsCorner) {
  draws = {12345, 678};
  ASSERT_TRUE(input::clickInRect(desk, window, 50, 60, 50, 60, 0, false, 0, 0, 8));
  EXPECT_EQ(desk.inputLog().front().at, (ScreenPoint{350, 260}));
}

TEST(AbsoluteMoveTest, NormalisesToTheFullRange) {
  VirtualDesktop desk(1920, 1080);
  struct Case {
    // The last pixel maps to 65535, so the divisor is the extent less one, and fractions are
    // dropped: 960 * 65535 / 1919 = 32784.6 gives 32784.
    int x, y, nx, ny;
  } cases[] = {{1919, 1079, 65535, 65535}, {960, 540, 32784, 32797}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    desk.clearInputLog();
    input::sendAbsoluteMove(desk, c.x, c.y);
    ASSERT_EQ(desk.inputLog().size(), 1u);
    EXPECT_EQ(desk.inputLog()[0].normalisedX, c.nx);
    EXPECT_EQ(desk.inputLog()[0].normalisedY, c.ny);
    EXPECT_EQ(desk.cursorPosition(), (ScreenPoint{c.x, c.y}));
  }
}

// Because the way there drops fractions, the way back may not: 32784 * 1919 / 65535 = 959.98 would
// turn pixel 960 into 959.
TEST(AbsoluteMoveTest, EveryPixelRoundTrips) {
  for (int extent : {2, 768, 1024, 1080, 1280, 1920, 2560, 7680}) {
    for (int p = 0; p < extent; ++p) {
      ASSERT_EQ(platform::normalisedToPixel(platform::pixelToNormalised(p, extent), extent), p)
          << p << " of " << extent;
    }
  }
}

TEST(WaitPumpingTest, PumpsUntilTheTimeHasPassedAcrossTheWrap) {
  VirtualDesktop desk(100, 100);
  // The counter wraps 16 ms into the wait, so comparing against an end time of 9 would stop at
  // once; only the elapsed difference works.
  desk.setTickCount(0xFFFFFFF0u);
  int pumped = 0;
  int processed = 0;
  input::setPumpCallback([&] { ++pumped; });
  desk.setProcessEventsHook([&] { ++processed; });
  input::waitPumping(desk, 25);
  EXPECT_EQ(desk.tickCount(), 0xFFFFFFF0u + 25u);  // wrapped to 9
  EXPECT_EQ(pumped, 25);
  EXPECT_EQ(processed, 25);
  input::waitPumping(desk, 0);
  EXPECT_EQ(pumped, 25);
  // The callback refers to a local counter, and no fixture clears it here.
  input::setPumpCallback(nullptr);
}

// Held buttons are set as physical ones, while the query asks for the primary one, which is the
// right button once swapped.
TEST(ButtonQueryTest, PrimaryButtonFollowsTheSwapSetting) {
  VirtualDesktop desk(100, 100);
  desk.setButtonHeld(MouseButton::Right, true);
  EXPECT_FALSE(input::isMouseButtonDown(desk));
  desk.setButtonsSwapped(true);
  EXPECT_TRUE(input::isMouseButtonDown(desk));
  desk.setButtonHeld(MouseButton::Right, false);
  desk.setButtonHeld(MouseButton::Left, true);
  EXPECT_FALSE(input::isMouseButtonDown(desk));
  desk.setButtonsSwapped(false);
  EXPECT_TRUE(input::isMouseButtonDown(desk));
}

}  // namespace
