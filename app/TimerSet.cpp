#include "app/TimerSet.h"

#include <QTimer>

namespace app {

TimerSet::TimerSet(std::function<void(int)> onTimer, QObject* parent)
    : QObject(parent), onTimer_(std::move(onTimer)) {}

TimerSet::~TimerSet() = default;

void TimerSet::Arm(int id, int ms) {
  auto& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] { onTimer_(id); });
  }
  timer->start(ms);
}

void TimerSet::Kill(int id) {
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

bool TimerSet::IsArmed(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

int TimerSet::Period(int id) const {
  return IsArmed(id) ? timers_.at(id)->interval() : -1;
}

}  // namespace app
