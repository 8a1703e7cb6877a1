// The dialog's timers on a manual clock: what a simulated run fires, and when.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/TimerSet.h"

namespace {

struct Fired {
  int id;
  std::uint32_t at;
  bool operator==(const Fired&) const = default;
};

// Fires due timers until the clock would pass `until`, moving the clock to each.
void run(app::TimerSet& timers, std::uint32_t& now, std::uint32_t until) {
  int id = 0;
  std::uint32_t inMs = 0;
  while (timers.NextDue(id, inMs) && static_cast<std::int32_t>(until - (now + inMs)) >= 0) {
    now += inMs;
    timers.FireNext(id);
  }
}

TEST(ManualTimers, RepeatingTimersFireInOrderOfDueTimeAndKilledOnesStop) {
  std::uint32_t now = 0xFFFFFF00u;  // the tick counter wraps during the run
  const std::uint32_t start = now;
  std::vector<Fired> log;
  app::TimerSet timers([&](int id) { log.push_back({id, now - start}); });
  timers.UseManualClock([&] { return now; });
  timers.Arm(1, 300);
  timers.Arm(2, 500);
  EXPECT_EQ(timers.Period(2), 500);
  run(timers, now, start + 1000);
  const std::vector<Fired> expected = {{1, 300}, {2, 500}, {1, 600}, {1, 900}, {2, 1000}};
  EXPECT_EQ(log, expected);
  timers.Kill(1);
  EXPECT_FALSE(timers.IsArmed(1));
  EXPECT_EQ(timers.Period(1), -1);
  log.clear();
  run(timers, now, start + 2000);
  EXPECT_EQ(log, (std::vector<Fired>{{2, 1500}, {2, 2000}}));
}

TEST(ManualTimers, AHandlerThatReArmsOrKillsDecidesTheNextTick) {
  std::uint32_t now = 1000;
  std::vector<Fired> log;
  app::TimerSet* self = nullptr;
  // Timer 5 kills itself and arms timer 6 once; timer 6 re-arms itself with 20 ms
  // more each time, as a step timer that re-arms with a new period does.
  int period6 = 20;
  app::TimerSet timers([&](int id) {
    log.push_back({id, now});
    if (id == 5) {
      self->Kill(5);
      self->Arm(6, period6);
    } else if (id == 6) {
      period6 += 20;
      self->Arm(6, period6);
    }
  });
  self = &timers;
  timers.UseManualClock([&] { return now; });
  timers.Arm(5, 100);
  run(timers, now, 1300);
  EXPECT_EQ(log, (std::vector<Fired>{{5, 1100}, {6, 1120}, {6, 1160}, {6, 1220}, {6, 1300}}));
  EXPECT_FALSE(timers.IsArmed(5));
  timers.FireNext(5);  // not armed: nothing happens
  EXPECT_EQ(log.size(), 5u);
}

TEST(ManualTimers, TimersArmedBeforeTheSwitchMoveOverWithTheirPeriod) {
  std::uint32_t now = 50;
  std::vector<Fired> log;
  app::TimerSet timers([&](int id) { log.push_back({id, now}); });
  timers.Arm(104, 500);  // a real timer until the switch
  timers.UseManualClock([&] { return now; });
  EXPECT_TRUE(timers.manualClock());
  int id = 0;
  std::uint32_t inMs = 0;
  ASSERT_TRUE(timers.NextDue(id, inMs));
  EXPECT_EQ(id, 104);
  EXPECT_EQ(inMs, 500u);
  now += 700;  // overdue
  ASSERT_TRUE(timers.NextDue(id, inMs));
  EXPECT_EQ(inMs, 0u);
}

}  // namespace
