// The soak's checks on the input the assistant sends, one fault at a time.
#include <gtest/gtest.h>

#include <vector>

#include "tools/soak/InputGuard.h"

namespace {

using Event = platform::VirtualDesktop::InputEvent;

Event move(int x, int y) {
  Event e;
  e.kind = Event::Kind::Move;
  e.at = {x, y};
  return e;
}

// A press or a release at a point. It starts from a move event to take over the position and then
// replaces the kind.
Event button(int x, int y, bool down) {
  Event e = move(x, y);
  e.kind = Event::Kind::Button;
  e.down = down;
  return e;
}

// One tick as a table row: the state it starts in, the events sent, where the cursor ends up and
// the counts expected. The counts are listed in the order events, clicks, outside, whileAway,
// whileHeld, cursorNotBack.
struct Case {
  const char* name;
  bool inFront;
  bool held;
  std::vector<Event> events;
  platform::ScreenPoint cursorAfter;
  soak::InputCounts expected;
};

TEST(InputGuard, CountsEachKindOfFault) {
  // The window spans x 100 to 899 and y 50 to 649, as its right and bottom edges are outside. The
  // cursor starts at (1200, 800), off the window. Presses and releases are counted separately, so
  // one full click adds 2 to clicks.
  const soak::TickStart base{{100, 50, 900, 650}, true, false, {1200, 800}};
  const std::vector<Case> cases = {
      {"a click inside, cursor put back", true, false,
       {move(300, 300), button(300, 300, true), button(300, 300, false), move(1200, 800)}, {1200, 800},
       {4, 2, 0, 0, 0, 0}},
      {"a click on the right edge, which is outside", true, false,
       {button(900, 300, true), button(900, 300, false), move(1200, 800)}, {1200, 800}, {3, 2, 2, 0, 0, 0}},
      {"a click above the window", true, false, {button(300, 49, true)}, {1200, 800}, {1, 1, 1, 0, 0, 0}},
      {"a click while another window is in front", false, false, {button(300, 300, true)}, {1200, 800},
       {1, 1, 0, 1, 0, 0}},
      {"a move while the user holds the button", true, true, {move(300, 300)}, {300, 300}, {1, 0, 0, 0, 1, 0}},
      {"a click that leaves the cursor on the card", true, false,
       {move(300, 300), button(300, 300, true), button(300, 300, false)}, {300, 300}, {3, 2, 0, 0, 0, 1}},
      {"the cursor moved by the user without a click", true, false, {}, {10, 10}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The counts live in the guard, so a new one for each row keeps earlier rows out of the
    // result.
    soak::InputGuard guard;
    soak::TickStart start = base;
    start.gameInFront = c.inFront;
    start.buttonHeld = c.held;
    guard.CheckTick(start, c.events, c.cursorAfter);
    const soak::InputCounts& got = guard.counts();
    EXPECT_EQ(got.events, c.expected.events) << c.name;
    EXPECT_EQ(got.clicks, c.expected.clicks) << c.name;
    EXPECT_EQ(got.outside, c.expected.outside) << c.name;
    EXPECT_EQ(got.whileAway, c.expected.whileAway) << c.name;
    EXPECT_EQ(got.whileHeld, c.expected.whileHeld) << c.name;
    EXPECT_EQ(got.cursorNotBack, c.expected.cursorNotBack) << c.name;
    // The sum is taken before the comparison, so the expected value is true just when all four
    // fault counts are zero. Events and clicks alone do not make a run unclean.
    EXPECT_EQ(got.clean(), c.expected.outside + c.expected.whileAway + c.expected.whileHeld +
                               c.expected.cursorNotBack == 0)
        << c.name;
  }
}

}  // namespace
