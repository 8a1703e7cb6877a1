#pragma once
// Numbered repeating timers on a clock that the caller reads and advances: arming
// only records when a timer is due, and ticks are delivered by FireNext. Arming a
// running timer restarts it with the new period; handlers that want one tick kill
// their timer. Plain C++: simulated runs and the loop's own tests drive the main
// dialog's timers with it.

#include <cstdint>
#include <functional>
#include <map>

namespace app {

class ManualTimers {
 public:
  // `now` is the clock (milliseconds, may wrap); `onTimer` receives each tick.
  ManualTimers(std::function<std::uint32_t()> now, std::function<void(int)> onTimer);

  void Arm(int id, int ms);
  void Kill(int id);
  bool IsArmed(int id) const;
  // The period of an armed timer, -1 when it is not armed.
  int Period(int id) const;
  // The armed timer due first (ties: the lower id) and how many milliseconds after
  // the clock's present it is due (0 when overdue). False when none is armed.
  bool NextDue(int& id, std::uint32_t& inMs) const;
  // Delivers one tick of timer `id` when it is armed. A timer that its handler
  // leaves armed without arming it again comes back one period after it was due,
  // as a repeating window timer does.
  void FireNext(int id);

 private:
  struct Timer {
    bool armed = false;
    int period = 0;
    std::uint32_t due = 0;
    std::uint64_t armings = 0;
  };

  std::function<std::uint32_t()> now_;
  std::function<void(int)> onTimer_;
  std::map<int, Timer> timers_;
};

}  // namespace app
