// The game loop's rules that need no window.

#include <gtest/gtest.h>

#include <vector>

#include "app/LoopRules.h"

using namespace app;

TEST(AutoPlayStep, PeriodIsPlaySpeedTimes301) {
  struct Case {
    int speed, ms;
  };
  // The period is a plain product with no offset or upper limit in this range: speed 10 gives 10 *
  // 301 = 3010 ms.
  for (const Case c : std::vector<Case>{{1, 301}, {2, 602}, {3, 903}, {5, 1505}, {9, 2709}, {10, 3010}})
    EXPECT_EQ(AutoPlayStepMs(c.speed), c.ms) << "PlaySpeed " << c.speed;
}

TEST(PlayTime, TableOfLimits) {
  using K = PlayTimeLimit::Kind;
  struct Case {
    int playTime;
    K kind;
    int ms;
  };
  // Settings 0 to 5 stand for 1, 2, 4, 8, 16 and 24 hours, so the last step breaks the doubling. 6
  // asks for the timer to be ended, and values outside 0 to 6, negative ones included, leave it as
  // it is.
  const std::vector<Case> cases = {
      {0, K::Arm, 3600000},  {1, K::Arm, 7200000},  {2, K::Arm, 14400000}, {3, K::Arm, 28800000},
      {4, K::Arm, 57600000}, {5, K::Arm, 86400000}, {6, K::Kill, 0},       {7, K::Leave, 0},
      {-1, K::Leave, 0},     {100, K::Leave, 0},
  };
  for (const Case& c : cases) {
    const PlayTimeLimit limit = PlayTimeLimitFor(c.playTime);
    EXPECT_EQ(limit.kind, c.kind) << "PlayTime " << c.playTime;
    // The time matters only when a timer is to be armed; the zeros in the other rows are not
    // checked.
    if (c.kind == K::Arm) {
      EXPECT_EQ(limit.ms, c.ms) << "PlayTime " << c.playTime;
    }
  }
}

TEST(RunClock, HoursMinutesSecondsWrappingAfterADay) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // Whole days drop out: 90061 s is 86400 + 3661, shown as 01:01:01. For -1 the plain C++
  // remainder would be negative, so it has to be brought back into the day to give 23:59:59.
  const std::vector<Case> cases = {
      {0, "00:00:00"},         {59, "00:00:59"},         {61, "00:01:01"},
      {3661, "01:01:01"},      {86399, "23:59:59"},      {86400, "00:00:00"},
      {90061, "01:01:01"},     {3 * 86400 + 7322, "02:02:02"},
      {-1, "23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRunClock(c.seconds), c.text) << c.seconds << " s";
}

TEST(LargeFonts, DialogSizeBySumOfPixelsPerInch) {
  struct Case {
    int dpiSum;
    bool resized;
    int width, height;
  };
  // The rows sit on both sides of each limit: 193 and 194, 241 and 242, 289 and 290. The width is
  // the same for all resized dialogs; only the height grows.
  const std::vector<Case> cases = {
      {192, false, 0, 0},   {193, false, 0, 0},   {194, true, 233, 389}, {240, true, 233, 389},
      {241, true, 233, 389}, {242, true, 233, 399}, {288, true, 233, 399}, {289, true, 233, 399},
      {290, true, 233, 458}, {384, true, 233, 458},
  };
  for (const Case& c : cases) {
    const auto size = LargeFontDialogSize(c.dpiSum, 227, 330);
    // No value means that the dialog keeps its size. The assertion also guards the comparison
    // below, which reads the value.
    ASSERT_EQ(size.has_value(), c.resized) << "sum " << c.dpiSum;
    if (size) {
      EXPECT_EQ(*size, (DialogSize{c.width, c.height})) << "sum " << c.dpiSum;
    }
  }
}

// The hold-to-stop rule fed tick by tick: each step is one auto-play tick.
class HoldToStopTest : public ::testing::Test {
 protected:
  struct Step {
    std::uint32_t tick;
    bool down;
    int x, y;
    bool onButton;
    bool stops;
  };
  // The rule remembers its reference point and tick between calls, so the steps have to be fed in
  // order, and each expectation depends on those before it.
  void Run(const std::vector<Step>& steps, bool autoPlay = true) {
    for (const Step& s : steps)
      EXPECT_EQ(rule.Tick(s.down, autoPlay, s.x, s.y, s.tick, s.onButton), s.stops)
          << "tick " << s.tick << " at (" << s.x << ", " << s.y << ")";
  }
  HoldToStop rule;
};

// The wait runs from tick 1000: 3999 is 2999 ms and too early, 4000 is the full 3000. The small
// move to (103, 98) does not restart it.
TEST_F(HoldToStopTest, StillHoldStopsAfterThreeSeconds) {
  Run({{1000, true, 100, 100, false, false},
       {2000, true, 100, 100, false, false},
       {3999, true, 103, 98, false, false},
       {4000, true, 103, 98, false, true}});
}

// Distance is measured in a straight line: (109, 112) is 9 across and 12 down, exactly 15. The
// move to 16 restarts the wait at 3500, so the stop comes at 6500 and not at 4000.
TEST_F(HoldToStopTest, MovingFartherThan15PixelsRestartsTheWait) {
  Run({{1000, true, 100, 100, false, false},
       {2000, true, 115, 100, false, false},  // exactly 15: still the same hold
       {3000, true, 109, 112, false, false},  // 15.0 from the reference: same hold
       {3500, true, 100, 116, false, false},  // 16: new reference point and tick
       {4000, true, 100, 116, false, false},
       {6499, true, 100, 116, false, false},
       {6500, true, 100, 116, false, true}});
}

// The button only holds back the stop and does not restart the wait. Once the cursor is off it at
// 9100, the 8100 ms since tick 1000 count and the stop comes at once.
TEST_F(HoldToStopTest, HoldingOnTheAutoPlayButtonNeverStops) {
  Run({{1000, true, 100, 100, true, false},
       {5000, true, 100, 100, true, false},
       {9000, true, 100, 100, true, false},
       {9100, true, 100, 100, false, true}});
}

// The wait counts from the last tick that saw the button up, 3500, not from the first that saw it
// down again, 3600; hence the stop at 6500.
TEST_F(HoldToStopTest, ReleasingTheButtonRestartsTheWait) {
  Run({{1000, true, 100, 100, false, false},
       {3000, true, 100, 100, false, false},
       {3500, false, 100, 100, false, false},  // released: reference tick renewed
       {3600, true, 100, 100, false, false},
       {6499, true, 100, 100, false, false},
       {6500, true, 100, 100, false, true}});
}

TEST_F(HoldToStopTest, NothingWhileAutoPlayIsOff) {
  Run({{1000, true, 100, 100, false, false}, {9000, true, 100, 100, false, false}}, false);
}

// Works only with unsigned 32-bit subtraction, which stays right across the wrap: 0x3B7 is 951,
// giving 2999 ms, one too few.
TEST_F(HoldToStopTest, CountsAcrossTheTickCounterWrap) {
  Run({{0xFFFFF800u, true, 100, 100, false, false},  // 2048 ms before the wrap
       {0xFFFFFFFFu, true, 100, 100, false, false},
       {0x00000100u, true, 100, 100, false, false},
       {0x000003B7u, true, 100, 100, false, false},
       {0x000003B8u, true, 100, 100, false, true}});  // 2048 + 952 = 3000 ms
}

TEST(KeepFront, WaitsThreeSecondsThenBringsTheGameBack) {
  // The caller keeps this flag between calls and NextKeepFront updates it; it tells a first loss
  // from one that has already been waited for.
  bool frontWait = false;
  struct Step {
    bool inFront, held;
    bool bring;
    int next;
    bool waitAfter;
  };
  // The held button postpones the return without clearing the flag, so the next free tick brings
  // the game back with no second wait. In the last row the flag stays set although the game is in
  // front.
  const std::vector<Step> steps = {
      {true, false, false, 500, false},   // in front: keep watching
      {false, false, false, 3000, true},  // lost: wait
      {false, true, false, 500, true},    // user holds the button: leave it
      {false, false, true, 500, false},   // still lost after the wait: bring back
      {false, false, false, 3000, true},
      {true, false, false, 500, true},    // came back by itself; the wait flag stays
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const KeepFrontStep s = NextKeepFront(steps[i].inFront, steps[i].held, frontWait);
    EXPECT_EQ(s.bringToFront, steps[i].bring) << "step " << i;
    EXPECT_EQ(s.nextMs, steps[i].next) << "step " << i;
    EXPECT_EQ(frontWait, steps[i].waitAfter) << "step " << i;
  }
}
