// Drags and key chords of the input driver on the virtual desktop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/Drag.h"
#include "input/Keys.h"
#include "platform/virtual/VirtualDesktop.h"

namespace {

using platform::Key;
using platform::MouseButton;
using platform::ScreenPoint;
using platform::VirtualDesktop;
using platform::WindowId;
using platform::WindowRect;
using Event = VirtualDesktop::InputEvent;

// What the game window received, in client coordinates, one line per event.
class RecordingContent : public platform::WindowContent {
 public:
  void paint(platform::PixelView& v) override { v.fill(platform::makeColour(255, 255, 255)); }
  void mouseMove(int x, int y) override { lines.push_back("move " + at(x, y)); }
  void mouseButton(MouseButton b, bool down, int x, int y) override {
    // Any button other than the left one is written as R, the middle button included.
    lines.push_back(std::string(down ? "down " : "up ") + (b == MouseButton::Left ? "L " : "R ") + at(x, y));
  }
  void mouseDoubleClick(MouseButton, int x, int y) override { lines.push_back("double " + at(x, y)); }
  void key(Key k, bool down) override { keys.push_back({k, down}); }
  static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

  std::vector<std::string> lines;
  // Kept apart from lines, so the order between key and mouse events is not recorded here; tests
  // that need it use the desktop's input log.
  std::vector<std::pair<Key, bool>> keys;
};

// The game window: outer rectangle (300, 200)-(1100, 800), frame 4/30/4/4.
constexpr int kLeft = 300;
constexpr int kTop = 200;
// Gesture coordinates count from the outer corner, frame included, so 0 to 799 and 0 to 599 are
// valid. The content gets them less the frame: 4 in x and 30 in y.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Lies outside the game window, so a cursor that was put back can be told from one left at a
// gesture's point.
const ScreenPoint kCursor{7, 9};

// The desktop with the game window in front and the cursor elsewhere.
struct Scene {
  Scene() {
    content = std::make_shared<RecordingContent>();
    VirtualDesktop::WindowParams params;
    params.className = "Game";
    params.title = "Game";
    params.rect = WindowRect{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    params.frame = VirtualDesktop::Frame{4, 30, 4, 4};
    params.content = content;
    window = desk.createWindow(params);
    desk.setCursor(kCursor);
    // A fixed starting clock lets the tests compare exact event times.
    desk.setTickCount(1000);
  }

  // Returns copies, so the result stays valid when the log is cleared or grows.
  std::vector<Event> events(Event::Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : desk.inputLog())
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  VirtualDesktop desk{1920, 1080};
  // Held here as well as given to the window, so what arrived can still be read after a case has
  // destroyed the window.
  std::shared_ptr<RecordingContent> content;
  WindowId window = platform::kNoWindow;
};

// Gives each test a fresh Scene whose members it can use directly. The tests that run through a
// table of cases build a further Scene for every case.
class Gestures : public ::testing::Test, public Scene {};

// --- drags ---

TEST_F(Gestures, DragRefusalsSendNothing) {
  struct Case {
    const char* name;
    int fromX, fromY, toX, toY;
    // Takes the window id by reference so that a case can swap the target itself, not only change
    // the desktop.
    std::function<void(VirtualDesktop&, WindowId&)> before;
  };
  const auto none = [](VirtualDesktop&, WindowId&) {};
  const Case cases[] = {
      {"from left of the window", -1, 100, 200, 100, none},
      {"from above the window", 100, -1, 200, 100, none},
      {"from the right edge (exclusive)", kWidth, 100, 200, 100, none},
      {"to the bottom edge (exclusive)", 100, 100, 200, kHeight, none},
      {"to beyond the right", 100, 100, kWidth + 50, 100, none},
      {"to above", 100, 100, 200, -20, none},
      {"window gone", 100, 100, 200, 100, [](VirtualDesktop& d, WindowId& w) { d.destroyWindow(w); }},
      {"no window", 100, 100, 200, 100, [](VirtualDesktop&, WindowId& w) { w = platform::kNoWindow; }},
      {"user holds the left button", 100, 100, 200, 100,
       [](VirtualDesktop& d, WindowId&) { d.setButtonHeld(MouseButton::Left, true); }},
      {"user holds the right button", 100, 100, 200, 100,
       [](VirtualDesktop& d, WindowId&) { d.setButtonHeld(MouseButton::Right, true); }},
      {"user holds the primary button of swapped buttons", 100, 100, 200, 100,
       [](VirtualDesktop& d, WindowId&) {
         // With the buttons swapped, the user's primary button is the physical right one, so that
         // is the one held here.
         d.setButtonsSwapped(true);
         d.setButtonHeld(MouseButton::Right, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, because the cases destroy windows and leave buttons held, which
    // would make later cases refuse for the wrong reason.
    Scene scene;
    WindowId target = scene.window;
    c.before(scene.desk, target);
    EXPECT_FALSE(input::dragInWindow(scene.desk, target, c.fromX, c.fromY, c.toX, c.toY));
    // The false result alone would not show this: even a move that was undone afterwards would
    // appear in the log.
    EXPECT_TRUE(scene.desk.inputLog().empty());
    EXPECT_EQ(scene.desk.cursorPosition(), kCursor);
    EXPECT_TRUE(scene.content->lines.empty());
  }
}

TEST_F(Gestures, DragEdgesOfTheImageAreAccepted) {
  EXPECT_TRUE(input::dragInWindow(desk, window, 0, 0, kWidth - 1, kHeight - 1));
  EXPECT_EQ(events(Event::Kind::Button).front().at, (ScreenPoint{kLeft, kTop}));
  // The last valid point of an 800 x 600 image is 799, 599, which is 1099, 799 on the screen.
  EXPECT_EQ(events(Event::Kind::Button).back().at, (ScreenPoint{kLeft + kWidth - 1, kTop + kHeight - 1}));
}

TEST_F(Gestures, DragPressesMovesInStepsAndReleasesWithTheCursorPutBack) {
  input::DragTiming timing;
  timing.steps = 5;
  timing.stepPauseMs = 12;
  timing.delayAfterMove = 20;
  timing.delayBeforeRestore = 30;
  ASSERT_TRUE(input::dragInWindow(desk, window, 100, 150, 300, 100, input::kLeftButton, timing));
  const auto& log = desk.inputLog();
  // Move to the press point, press, five moves, release, move back.
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[0].kind, Event::Kind::Move);
  EXPECT_EQ(log[0].at, (ScreenPoint{kLeft + 100, kTop + 150}));
  EXPECT_EQ(log[1].kind, Event::Kind::Button);
  EXPECT_TRUE(log[1].down);
  EXPECT_EQ(log[1].button, MouseButton::Left);
  EXPECT_EQ(log[1].at, (ScreenPoint{kLeft + 100, kTop + 150}));
  // The clock starts at 1000 and the pause after the first move is 20 ms.
  EXPECT_EQ(log[1].time, 1020u);
  // The way from 100, 150 to 300, 100 is 200 across and 50 up; in five steps that is 40 and 10
  // each, with the last step on the end point itself.
  const ScreenPoint steps[] = {{kLeft + 140, kTop + 140}, {kLeft + 180, kTop + 130}, {kLeft + 220, kTop + 120},
                               {kLeft + 260, kTop + 110}, {kLeft + 300, kTop + 100}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log[2 + i].kind, Event::Kind::Move);
    EXPECT_EQ(log[2 + i].at, steps[i]);
    // The pause comes before each step, so the first one is at 1032 and the fifth at 1080.
    EXPECT_EQ(log[2 + i].time, 1020u + 12u * (i + 1));
  }
  EXPECT_EQ(log[7].kind, Event::Kind::Button);
  EXPECT_FALSE(log[7].down);
  EXPECT_EQ(log[7].at, (ScreenPoint{kLeft + 300, kTop + 100}));
  // One more step pause passes between the last move and the release: 1020 + 72 = 1092. The window
  // thus has time to see the end point before the button goes up.
  EXPECT_EQ(log[7].time, 1020u + 12u * 6);
  EXPECT_EQ(log[8].kind, Event::Kind::Move);
  // The old cursor position is outside the window, so this ninth event does not reach the content,
  // which records eight.
  EXPECT_EQ(log[8].at, kCursor);
  EXPECT_EQ(log[8].time, log[7].time + 30u);
  EXPECT_EQ(desk.cursorPosition(), kCursor);
  EXPECT_FALSE(desk.isButtonDown(MouseButton::Left));
  // The window saw it in client coordinates (frame 4, 30), the moves while held.
  EXPECT_EQ(content->lines, (std::vector<std::string>{"move 96,120", "down L 96,120", "move 136,110",
                                                      "move 176,100", "move 216,90", "move 256,80",
                                                      "move 296,70", "up L 296,70"}));
}

TEST_F(Gestures, DefaultDragMovesInSeveralSteps) {
  // The distance of 2 pixels is shorter than the number of steps, so several steps fall on the
  // same pixel. They must be sent all the same.
  ASSERT_TRUE(input::dragInWindow(desk, window, 400, 300, 402, 300));
  const auto buttons = events(Event::Kind::Button);
  ASSERT_EQ(buttons.size(), 2u);
  const auto moves = events(Event::Kind::Move);
  // The two extra moves are the one to the press point and the one that puts the cursor back.
  EXPECT_EQ(moves.size(), static_cast<std::size_t>(input::DragTiming{}.steps) + 2);
  EXPECT_GE(input::DragTiming{}.steps, 4);
  EXPECT_GT(input::DragTiming{}.stepPauseMs, 0);
}

TEST_F(Gestures, DragUsesThePrimaryButtonOfSwappedButtons) {
  desk.setButtonsSwapped(true);
  ASSERT_TRUE(input::dragInWindow(desk, window, 100, 100, 200, 200));
  // The default button means the primary one, which is the physical right button once the buttons
  // are swapped. The left and right constants name roles, not physical buttons.
  for (const Event& e : events(Event::Kind::Button)) EXPECT_EQ(e.button, MouseButton::Right);
  // The log still holds the first drag's right-button events, which would fail the second loop.
  desk.clearInputLog();
  ASSERT_TRUE(input::dragInWindow(desk, window, 100, 100, 200, 200, input::kRightButton));
  for (const Event& e : events(Event::Kind::Button)) EXPECT_EQ(e.button, MouseButton::Left);
}

TEST_F(Gestures, WindowVanishingMidwayStopsTheMotionButReleases) {
  input::DragTiming timing;
  timing.steps = 10;
  int moves = 0;
  desk.setInputHook([&](const Event& e) {
    // The move to the press point is not counted, because the button is not down yet. Ten steps
    // over 400 pixels are 40 each, so the window goes when the cursor is at 100 + 3 * 40 = 220.
    if (e.kind == Event::Kind::Move && desk.isButtonDown(MouseButton::Left) && ++moves == 3)
      desk.destroyWindow(window);
  });
  EXPECT_FALSE(input::dragInWindow(desk, window, 100, 100, 500, 100, input::kLeftButton, timing));
  // The hook refers to the local counter, while the desktop outlives the test body, so the hook is
  // taken off here.
  desk.setInputHook(nullptr);
  const auto& log = desk.inputLog();
  // Move, press, three moves, release where the cursor was, move back.
  ASSERT_EQ(log.size(), 7u);
  EXPECT_TRUE(log[1].kind == Event::Kind::Button && log[1].down);
  EXPECT_TRUE(log[5].kind == Event::Kind::Button && !log[5].down);
  // The release is sent even though the window is gone, since the button would otherwise stay down
  // for the whole desktop. It happens at the last step reached, not at the end point.
  EXPECT_EQ(log[5].at, log[4].at);
  EXPECT_EQ(log[4].at, (ScreenPoint{kLeft + 220, kTop + 100}));
  EXPECT_EQ(log[6].at, kCursor);
  EXPECT_FALSE(desk.isButtonDown(MouseButton::Left));
  EXPECT_EQ(desk.cursorPosition(), kCursor);
}

TEST_F(Gestures, WindowVanishingBeforeThePressGetsNoButton) {
  desk.setInputHook([&](const Event& e) {
    // The window goes on the very first move, so the drag has to look for it again between moving
    // and pressing. A press sent without that check would land on whatever lies beneath.
    if (e.kind == Event::Kind::Move) desk.destroyWindow(window);
  });
  EXPECT_FALSE(input::dragInWindow(desk, window, 100, 100, 500, 100));
  desk.setInputHook(nullptr);
  EXPECT_TRUE(events(Event::Kind::Button).empty());
  EXPECT_EQ(desk.cursorPosition(), kCursor);
}

TEST_F(Gestures, WindowMovedMidwayIsFollowed) {
  input::DragTiming timing;
  timing.steps = 4;
  int moves = 0;
  desk.setInputHook([&](const Event& e) {
    // The window jumps by 200, 50 after the second of four steps. Each later step must therefore
    // be worked out from the window's current corner, not from the one at the start.
    if (e.kind == Event::Kind::Move && desk.isButtonDown(MouseButton::Left) && ++moves == 2)
      desk.moveWindow(window, WindowRect{500, 250, 500 + kWidth, 250 + kHeight});
  });
  EXPECT_TRUE(input::dragInWindow(desk, window, 100, 100, 500, 100, input::kLeftButton, timing));
  desk.setInputHook(nullptr);
  const auto buttons = events(Event::Kind::Button);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].at, (ScreenPoint{kLeft + 100, kTop + 100}));
  // The end point 500, 100 is counted from the new corner 500, 250, giving 1000, 350; from the old
  // corner it would have been 800, 300.
  EXPECT_EQ(buttons[1].at, (ScreenPoint{500 + 500, 250 + 100}));
  EXPECT_EQ(desk.cursorPosition(), kCursor);
}

TEST_F(Gestures, SingleStepDragStillMovesBetweenPressAndRelease) {
  input::DragTiming timing;
  timing.steps = 0;  // taken as one
  ASSERT_TRUE(input::dragInWindow(desk, window, 100, 100, 140, 100, input::kLeftButton, timing));
  const auto& log = desk.inputLog();
  // Move to the press point, press, one step, release, move back.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2].kind, Event::Kind::Move);
  EXPECT_EQ(log[2].at, (ScreenPoint{kLeft + 140, kTop + 100}));
}

// --- key chords ---

std::vector<std::pair<Key, bool>> keyEvents(const VirtualDesktop& desk) {
  std::vector<std::pair<Key, bool>> out;
  for (const Event& e : desk.inputLog())
    if (e.kind == Event::Kind::Key) out.emplace_back(e.key, e.down);
  return out;
}

TEST_F(Gestures, ChordPressesInOrderAndReleasesInReverse) {
  // A chord is sent only to the window in front, so the test first makes sure that this holds.
  ASSERT_EQ(desk.foregroundWindow(), window);
  ASSERT_TRUE(input::sendKeyChordToWindow(desk, window, {Key::Control, Key::Shift, Key::N}, 5));
  const std::vector<std::pair<Key, bool>> want{{Key::Control, true}, {Key::Shift, true}, {Key::N, true},
                                               {Key::N, false},      {Key::Shift, false}, {Key::Control, false}};
  EXPECT_EQ(keyEvents(desk), want);
  EXPECT_EQ(content->keys, want);
  const auto& log = desk.inputLog();
  // Six events have five gaps between them, each 5 ms long: 25 ms in all.
  EXPECT_EQ(log.back().time - log.front().time, 5u * 5);
  for (Key single : {Key::Return, Key::Escape, Key::F2, Key::F5, Key::D, Key::Digit0}) {
    desk.clearInputLog();
    ASSERT_TRUE(input::sendKeyChordToWindow(desk, window, {single}));
    EXPECT_EQ(keyEvents(desk), (std::vector<std::pair<Key, bool>>{{single, true}, {single, false}}));
  }
}

TEST_F(Gestures, ChordRefusalsSendNothing) {
  struct Case {
    const char* name;
    // Prepares the desktop and returns the id that the chord is aimed at.
    std::function<WindowId(VirtualDesktop&, WindowId)> target;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"another window in front",
       [](VirtualDesktop& d, WindowId w) {
         VirtualDesktop::WindowParams p;
         p.className = "Other";
         p.rect = WindowRect{0, 0, 100, 100};
         // The new window comes to the front, which leaves the game window existing but without
         // the keyboard.
         d.createWindow(p);
         return w;
       },
       {Key::Control, Key::N}},
      {"window gone", [](VirtualDesktop& d, WindowId w) { d.destroyWindow(w); return w; }, {Key::F2}},
      {"no window while none is in front",
       [](VirtualDesktop& d, WindowId w) {
         // With its only window gone, the desktop has none in front. The target and the foreground
         // window are then both kNoWindow, so comparing the two is not enough to refuse.
         d.destroyWindow(w);
         return platform::kNoWindow;
       },
       {Key::Return}},
      {"empty chord", [](VirtualDesktop&, WindowId w) { return w; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    const WindowId target = c.target(scene.desk, scene.window);
    EXPECT_FALSE(input::sendKeyChordToWindow(scene.desk, target, c.keys));
    EXPECT_TRUE(scene.desk.inputLog().empty());
    EXPECT_TRUE(scene.content->keys.empty());
  }
}

TEST_F(Gestures, ChordLosingTheForegroundPartwayReleasesWhatWasPressed) {
  VirtualDesktop::WindowParams p;
  p.className = "Other";
  p.rect = WindowRect{0, 0, 100, 100};
  const WindowId other = desk.createWindow(p);
  // Creating the other window put it in front, so the game window is brought back before the chord
  // starts.
  desk.setForegroundWindow(window);
  desk.setInputHook([&](const Event& e) {
    // The focus moves away at the first key pressed, Control, so N must not follow.
    if (e.kind == Event::Kind::Key && e.down) desk.setForegroundWindow(other);
  });
  EXPECT_FALSE(input::sendKeyChordToWindow(desk, window, {Key::Control, Key::N}));
  desk.setInputHook(nullptr);
  // Control is released although the window has lost the focus; otherwise it would stay down and
  // change the meaning of every later key.
  EXPECT_EQ(keyEvents(desk), (std::vector<std::pair<Key, bool>>{{Key::Control, true}, {Key::Control, false}}));
}

TEST_F(Gestures, ChordWithThePointerRestsTheCursorOnThePointAndPutsItBack) {
  input::DragTiming timing;
  timing.delayAfterMove = 20;
  timing.delayBeforeRestore = 30;
  ASSERT_TRUE(input::sendKeyChordWithPointerAt(desk, window, 120, 90, {Key::Shift, Key::N}, timing));
  const auto& log = desk.inputLog();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].kind, Event::Kind::Move);
  EXPECT_EQ(log[0].at, (ScreenPoint{kLeft + 120, kTop + 90}));
  // Two keys, each pressed and released, make the four events between the two moves.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(log[i].kind, Event::Kind::Key) << i;
  EXPECT_EQ(log[1].time, log[0].time + 20u);
  EXPECT_EQ(log[5].kind, Event::Kind::Move);
  // This move ends outside the window, so the content records only the first one, at 120 - 4, 90 -
  // 30.
  EXPECT_EQ(log[5].at, kCursor);
  EXPECT_GE(log[5].time, log[4].time + 30u);
  // The keys arrived while the pointer rested on the window (client coordinates).
  EXPECT_EQ(content->lines, (std::vector<std::string>{"move 116,60"}));
  EXPECT_EQ(content->keys,
            (std::vector<std::pair<Key, bool>>{{Key::Shift, true}, {Key::N, true}, {Key::N, false}, {Key::Shift, false}}));
}

TEST_F(Gestures, ChordWithThePointerRefusalsSendNothing) {
  struct Case {
    const char* name;
    int x, y;
    std::function<void(VirtualDesktop&, WindowId&)> before;
  };
  const auto none = [](VirtualDesktop&, WindowId&) {};
  const Case cases[] = {
      {"point left of the window", -1, 100, none},
      {"point below the window", 100, kHeight, none},
      {"window gone", 100, 100, [](VirtualDesktop& d, WindowId& w) { d.destroyWindow(w); }},
      {"user holds the middle button", 100, 100,
       [](VirtualDesktop& d, WindowId&) { d.setButtonHeld(MouseButton::Middle, true); }},
      {"another window in front", 100, 100,
       [](VirtualDesktop& d, WindowId&) {
         VirtualDesktop::WindowParams p;
         p.className = "Other";
         p.rect = WindowRect{0, 0, 100, 100};
         d.createWindow(p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    WindowId target = scene.window;
    c.before(scene.desk, target);
    EXPECT_FALSE(input::sendKeyChordWithPointerAt(scene.desk, target, c.x, c.y, {Key::Shift, Key::N}));
    // Not even the pointer move may be sent, so every check has to come before it.
    EXPECT_TRUE(scene.desk.inputLog().empty());
    EXPECT_EQ(scene.desk.cursorPosition(), kCursor);
    EXPECT_TRUE(scene.content->keys.empty());
  }
}

}  // namespace
