#pragma once
// The dialog's window timers: one repeating timer per numeric id, delivered on the
// user-interface thread. Arming a running timer restarts it with the new period;
// handlers that want one tick kill their timer.
//
// By default the timers are Qt timers on real time. A simulated run switches the
// set to a manual clock (app/ManualTimers.h) before any timer is armed: arming then
// only records when the timer is due on that clock, and the run delivers ticks with
// FireNext.

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "app/ManualTimers.h"

class QTimer;

namespace app {

class TimerSet : public QObject {
 public:
  explicit TimerSet(std::function<void(int)> onTimer, QObject* parent = nullptr);
  ~TimerSet() override;

  void Arm(int id, int ms);
  void Kill(int id);
  bool IsArmed(int id) const;
  // The period of an armed timer, -1 when it is not armed.
  int Period(int id) const;

  // --- manual clock ---
  // From now on timers are due on `now` (milliseconds, may wrap) and fire only
  // through FireNext. Timers already armed are moved over with their full period.
  void UseManualClock(std::function<std::uint32_t()> now);
  bool manualClock() const { return manual_ != nullptr; }
  // The armed timer due first (ties: the lower id) and how many milliseconds after
  // the clock's present it is due (0 when overdue). False when none is armed.
  bool NextDue(int& id, std::uint32_t& inMs) const;
  // Delivers one tick of timer `id` when it is armed (see ManualTimers::FireNext).
  void FireNext(int id);

 private:
  std::function<void(int)> onTimer_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  std::unique_ptr<ManualTimers> manual_;
};

}  // namespace app
