#include "app/TimerSet.h"

#include <QTimer>

namespace app {

TimerSet::TimerSet(std::function<void(int)> onTimer, QObject* parent)
    : QObject(parent), onTimer_(std::move(onTimer)) {}

TimerSet::~TimerSet() = default;

void TimerSet::Arm(int id, int ms) {
  if (manualNow_) {
    ManualTimer& t = manual_[id];
    t.armed = true;
    t.period = ms;
    t.due = manualNow_() + static_cast<std::uint32_t>(ms < 0 ? 0 : ms);
    ++t.armings;
    return;
  }
  auto& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] { onTimer_(id); });
  }
  timer->start(ms);
}

void TimerSet::Kill(int id) {
  if (manualNow_) {
    auto it = manual_.find(id);
    if (it != manual_.end()) it->second.armed = false;
    return;
  }
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

bool TimerSet::IsArmed(int id) const {
  if (manualNow_) {
    auto it = manual_.find(id);
    return it != manual_.end() && it->second.armed;
  }
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

int TimerSet::Period(int id) const {
  if (!IsArmed(id)) return -1;
  return manualNow_ ? manual_.at(id).period : timers_.at(id)->interval();
}

void TimerSet::UseManualClock(std::function<std::uint32_t()> now) {
  std::map<int, int> running;
  for (const auto& [id, timer] : timers_)
    if (timer->isActive()) running[id] = timer->interval();
  timers_.clear();
  manualNow_ = std::move(now);
  for (const auto& [id, period] : running) Arm(id, period);
}

bool TimerSet::NextDue(int& id, std::uint32_t& inMs) const {
  if (!manualNow_) return false;
  const std::uint32_t now = manualNow_();
  bool found = false;
  std::int32_t best = 0;
  for (const auto& [timerId, t] : manual_) {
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

void TimerSet::FireNext(int id) {
  auto it = manual_.find(id);
  if (!manualNow_ || it == manual_.end() || !it->second.armed) return;
  const std::uint64_t armings = it->second.armings;
  const std::uint32_t due = it->second.due;
  onTimer_(id);
  // The handler may have killed or re-armed this timer (or others); only a timer
  // it left alone repeats.
  ManualTimer& t = manual_[id];
  if (t.armed && t.armings == armings) t.due = due + static_cast<std::uint32_t>(t.period);
}

}  // namespace app
