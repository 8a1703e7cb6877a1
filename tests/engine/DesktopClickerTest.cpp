// The move record played through the mouse driver on the virtual desktop.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/DesktopMoveClicker.h"
#include "engine/Engine.h"
#include "platform/virtual/VirtualDesktop.h"

namespace {

using platform::VirtualDesktop;

// Button presses of the log, with where the cursor was.
std::vector<platform::ScreenPoint> presses(const VirtualDesktop& desktop) {
  // A double click adds two entries, since releases and cursor moves are skipped but both presses
  // count.
  std::vector<platform::ScreenPoint> out;
  for (const auto& e : desktop.inputLog())
    if (e.kind == VirtualDesktop::InputEvent::Kind::Button && e.down) {
      EXPECT_EQ(e.button, platform::MouseButton::Left);
      out.push_back(e.at);
    }
  return out;
}

// Plays moves into an 860 x 640 window whose corner is at 100, 50, so a window point turns into a
// screen point by adding those offsets. The cursor starts at 5, 5, outside the window, which makes
// it visible whether a move puts it back.
class DesktopClicker : public ::testing::Test {
 protected:
  void SetUp() override {
    // The move record and click counters belong to the engine's namespace and outlive a test, so
    // they are cleared before and after it.
    engine::resetEngineState();
    VirtualDesktop::WindowParams params;
    params.className = "game";
    params.rect = {100, 50, 100 + 860, 50 + 640};
    window = desktop.createWindow(params);
    desktop.setCursor({5, 5});
  }
  void TearDown() override { engine::resetEngineState(); }

  VirtualDesktop desktop{1920, 1080};
  platform::WindowId window = platform::kNoWindow;
  gamescreen::mainType screen;
  gamescreen::cardMemory memory;
  int mode = 0;
};

}  // namespace

TEST_F(DesktopClicker, FoundationMoveIsADoubleClickThenAClickWithTheCursorPutBack) {
  engine::Engine e(screen, memory, mode);
  engine::DesktopMoveClicker clicker(desktop, window);
  engine::fromPoint = engine::Point{223, 300};
  // With the table origin at 180, 120 this is window point 529, 30, a target for which the engine
  // double-clicks the card first.
  engine::toPoint = engine::Point{180 + 349, 120 - 90};
  e.PlayMoveRecord(clicker, 180, 120);

  const auto p = presses(desktop);
  ASSERT_EQ(p.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    // The click may land from 3 pixels before the aimed point to 2 after it: 223 gives 220 to 225
    // and 300 gives 297 to 302, plus the window's offset.
    EXPECT_GE(p[i].x, 100 + 220);
    EXPECT_LE(p[i].x, 100 + 225);
    EXPECT_GE(p[i].y, 50 + 297);
    EXPECT_LE(p[i].y, 50 + 302);
  }
  // Both presses of the double click must share one point, even though that point may vary within
  // the range.
  EXPECT_EQ(p[0], p[1]);
  EXPECT_GE(p[2].x, 100 + 526);
  EXPECT_LE(p[2].x, 100 + 531);
  EXPECT_EQ(desktop.cursorPosition(), (platform::ScreenPoint{5, 5}));
  // Three presses count as two clicks, because the double click is counted once.
  EXPECT_EQ(engine::clicksThisGame, 2);
}

TEST_F(DesktopClicker, PointsNearTheWindowEdgeAreNotClicked) {
  engine::Engine e(screen, memory, mode);
  engine::DesktopMoveClicker clicker(desktop, window);
  engine::fromPoint = engine::Point{858, 300};  // +3 lies beyond the window's width
  engine::toPoint = engine::Point{400, 637};    // +3 is exactly its height: inside
  e.PlayMoveRecord(clicker, 180, 120);
  // Refusing the first click does not stop the second: 858 + 3 = 861 exceeds 860, while 637 + 3 =
  // 640 still passes. The refused click is left out of the counter too.
  EXPECT_EQ(presses(desktop).size(), 1u);
  EXPECT_EQ(engine::clicksThisGame, 1);
}

namespace {

// Changes the desktop after the first click of a move, as the game or the user may
// while the mouse driver waits between the two clicks.
class ChangingClicker : public engine::MoveClicker {
 public:
  // Holds a reference to the inner clicker, which must outlive this object.
  ChangingClicker(engine::MoveClicker& inner, std::function<void()> change)
      : inner_(inner), change_(std::move(change)) {}
  bool pointInWindow(int x, int y) override { return inner_.pointInWindow(x, y); }
  bool clickInRect(int left, int top, int right, int bottom, bool doubleClick,
                   const engine::ClickTiming& timing) override {
    const bool sent = inner_.clickInRect(left, top, right, bottom, doubleClick, timing);
    // The change runs once, after the first click has been sent and before its result goes back to
    // the engine. A double click is a single call here, and a drag does not count.
    if (++clicks_ == 1) change_();
    return sent;
  }
  bool dragInWindow(int fromX, int fromY, int toX, int toY) override {
    return inner_.dragInWindow(fromX, fromY, toX, toY);
  }
  void waitPumping(int ms) override { inner_.waitPumping(ms); }

 private:
  engine::MoveClicker& inner_;
  std::function<void()> change_;
  int clicks_ = 0;
};

}  // namespace

TEST_F(DesktopClicker, WindowClosedBetweenTheTwoClicksGetsNoSecondClick) {
  engine::Engine e(screen, memory, mode);
  engine::DesktopMoveClicker real(desktop, window);
  // The real clicker still holds the id of the destroyed window when the second click is due, and
  // has to notice that it is gone. The cursor must go back even so.
  ChangingClicker clicker(real, [&] { desktop.destroyWindow(window); });
  engine::fromPoint = engine::Point{223, 300};
  engine::toPoint = engine::Point{400, 300};
  e.PlayMoveRecord(clicker, 180, 120);
  EXPECT_EQ(presses(desktop).size(), 1u);
  EXPECT_EQ(desktop.cursorPosition(), (platform::ScreenPoint{5, 5}));
}

TEST_F(DesktopClicker, WindowMovedBetweenTheTwoClicksIsClickedWhereItIsNow) {
  engine::Engine e(screen, memory, mode);
  engine::DesktopMoveClicker real(desktop, window);
  // The size stays 860 x 640 and just the corner moves, from 100, 50 to 600, 300. Window point
  // 400, 300 must then be clicked around 1000, 600, so the window's place has to be looked up
  // again for the second click.
  ChangingClicker clicker(real, [&] { desktop.moveWindow(window, {600, 300, 600 + 860, 300 + 640}); });
  engine::fromPoint = engine::Point{223, 300};
  engine::toPoint = engine::Point{400, 300};
  e.PlayMoveRecord(clicker, 180, 120);
  const auto p = presses(desktop);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_GE(p[1].x, 600 + 397);
  EXPECT_LE(p[1].x, 600 + 403);
  EXPECT_GE(p[1].y, 300 + 297);
  EXPECT_LE(p[1].y, 300 + 303);
  EXPECT_EQ(desktop.cursorPosition(), (platform::ScreenPoint{5, 5}));
}

TEST_F(DesktopClicker, DragPressesOnTheFromPointAndReleasesOnTheToPoint) {
  engine::DesktopMoveClicker clicker(desktop, window);
  ASSERT_TRUE(clicker.dragInWindow(223, 300, 529, 30));
  std::vector<VirtualDesktop::InputEvent> buttons;
  std::size_t moves = 0;
  for (const auto& e : desktop.inputLog()) {
    if (e.kind == VirtualDesktop::InputEvent::Kind::Button) buttons.push_back(e);
    // Counts cursor moves made while the button is held, that is after the first button event and
    // before the second.
    if (e.kind == VirtualDesktop::InputEvent::Kind::Move && !buttons.empty() && buttons.size() < 2) ++moves;
  }
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(buttons[0].down);
  EXPECT_EQ(buttons[0].button, platform::MouseButton::Left);
  // A drag uses the exact points given, without the spread that clicks have: 223, 300 is pressed
  // at 323, 350, and 529, 30 is released at 629, 80.
  EXPECT_EQ(buttons[0].at, (platform::ScreenPoint{100 + 223, 50 + 300}));
  EXPECT_FALSE(buttons[1].down);
  EXPECT_EQ(buttons[1].at, (platform::ScreenPoint{100 + 529, 50 + 30}));
  // At least two moves rule out a single jump from the press to the release.
  EXPECT_GE(moves, 2u);
  EXPECT_EQ(desktop.cursorPosition(), (platform::ScreenPoint{5, 5}));
}

TEST_F(DesktopClicker, DragOutsideTheWindowIsRefused) {
  engine::DesktopMoveClicker clicker(desktop, window);
  EXPECT_FALSE(clicker.dragInWindow(223, 300, 860, 300));  // the width itself lies outside the image
  // The end point is checked before any input is sent: although the start lies inside the window,
  // there is neither a press nor a cursor move.
  EXPECT_TRUE(desktop.inputLog().empty());
}
