#pragma once
// The dialog's window timers: one repeating timer per numeric id, delivered on the
// user-interface thread. Arming a running timer restarts it with the new period;
// handlers that want one tick kill their timer.

#include <QObject>
#include <functional>
#include <map>
#include <memory>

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

 private:
  std::function<void(int)> onTimer_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace app
