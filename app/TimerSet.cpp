/*
 * Arms, stops and queries timers by id, sending each call to the manual clock once one is
 * installed. Until then each id gets a QTimer at its first Arm, which Kill only stops, so a later
 * Arm reuses it.
 */
#include "app/TimerSet.h"

#include <QTimer>

namespace app {

TimerSet::TimerSet(std::function<void(int)> onTimer, QObject* parent)
    : QObject(parent), onTimer_(std::move(onTimer)) {}

TimerSet::~TimerSet() = default;

void TimerSet::Arm(int id, int ms) {
  if (manual_) {
    manual_->Arm(id, ms);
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
  if (manual_) {
    manual_->Kill(id);
    return;
  }
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

bool TimerSet::IsArmed(int id) const {
  if (manual_) return manual_->IsArmed(id);
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

int TimerSet::Period(int id) const {
  if (manual_) return manual_->Period(id);
  // IsArmed comes first because at() would throw for an id that was never armed.
  return IsArmed(id) ? timers_.at(id)->interval() : -1;
}

void TimerSet::UseManualClock(std::function<std::uint32_t()> now) {
  // Periods are noted before clear() destroys the QTimers: one with 300 ms left of 1000 is armed
  // again with 1000.
  std::map<int, int> running;
  for (const auto& [id, timer] : timers_)
    if (timer->isActive()) running[id] = timer->interval();
  timers_.clear();
  manual_ = std::make_unique<ManualTimers>(std::move(now), onTimer_);
  for (const auto& [id, period] : running) manual_->Arm(id, period);
}

bool TimerSet::NextDue(int& id, std::uint32_t& inMs) const { return manual_ && manual_->NextDue(id, inMs); }

void TimerSet::FireNext(int id) {
  if (manual_) manual_->FireNext(id);
}

}  // namespace app
