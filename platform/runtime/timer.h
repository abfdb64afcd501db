#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/object.h"

namespace tessel {

class TimerImpl;

// Raises Action every Period milliseconds while it is on, from the run loop; a tick
// due while work yields comes once that work is done (see YieldToEventLoop), if the
// timer is still on. A new timer is off, with a period of 1000 ms.
class Timer : public Object {
 public:
  Timer();
  ~Timer() override;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Period() const;
  // Periods below 1 ms count as 1 ms. A running timer starts its new period now.
  void SetPeriod(int milliseconds);

  bool Enabled() const;
  void SetEnabled(bool on);

  std::function<void()> Action;
  // Raises Action; subclasses may answer it themselves.
  virtual void Event_Action();

 private:
  std::unique_ptr<TimerImpl> impl_;
};

}  // namespace tessel
