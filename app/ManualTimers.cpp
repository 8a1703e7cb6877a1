/*
 * Keeps a table of timers by id that stores when each is next due; nothing runs by itself. The
 * caller asks NextDue, advances its clock and calls FireNext, which runs the handler, and the
 * handler may call Arm and Kill on the same object.
 */
#include "app/ManualTimers.h"

#include <utility>

namespace app {

ManualTimers::ManualTimers(std::function<std::uint32_t()> now, std::function<void(int)> onTimer)
    : now_(std::move(now)), onTimer_(std::move(onTimer)) {}

void ManualTimers::Arm(int id, int ms) {
  Timer& t = timers_[id];
  t.armed = true;
  t.period = ms;
  t.due = now_() + static_cast<std::uint32_t>(ms < 0 ? 0 : ms);
  ++t.armings;
}

void ManualTimers::Kill(int id) {
  auto it = timers_.find(id);
  // The entry stays in the table so that its arming count goes on; FireNext can then tell a timer
  // killed and armed again from one left alone.
  if (it != timers_.end()) it->second.armed = false;
}

bool ManualTimers::IsArmed(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second.armed;
}

int ManualTimers::Period(int id) const { return IsArmed(id) ? timers_.at(id).period : -1; }

bool ManualTimers::NextDue(int& id, std::uint32_t& inMs) const {
  const std::uint32_t now = now_();
  bool found = false;
  std::int32_t best = 0;
  for (const auto& [timerId, t] : timers_) {
    if (!t.armed) continue;
    // Signed distance, so that a clock wrap keeps the order.
    const auto wait = static_cast<std::int32_t>(t.due - now);
    if (!found || wait < best) {
      found = true;
      best = wait;
      id = timerId;
    }
  }
  if (found) inMs = best > 0 ? static_cast<std::uint32_t>(best) : 0;
  return found;
}

void ManualTimers::FireNext(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end() || !it->second.armed) return;
  const std::uint64_t armings = it->second.armings;
  const std::uint32_t due = it->second.due;
  onTimer_(id);
  // The handler may have killed or re-armed this timer (or others); only a timer
  // it left alone repeats.
  Timer& t = timers_[id];
  // Counted from the old due time, so late delivery adds no drift: due at 1000 with period 500 and
  // fired at 1030, the timer is next due at 1500.
  if (t.armed && t.armings == armings) t.due = due + static_cast<std::uint32_t>(t.period);
}

}  // namespace app
