#include "platform/runtime/timer.h"

#include <algorithm>

#include <QTimer>

#include "platform/internal/held_input.h"
#include "platform/internal/qt_owned.h"

namespace tessel {

class TimerImpl {
 public:
  QtOwned<QTimer> timer = QtOwned<QTimer>::Make();
};

Timer::Timer() : impl_(std::make_unique<TimerImpl>()) {
  QTimer* timer = impl_->timer.get();
  timer->setInterval(1000);
  QObject::connect(timer, &QTimer::timeout, timer, [this] {
    if (Enabled()) Event_Action();
  });
}

// The handler may drop the last reference from inside the timer's own signal; the Qt
// timer is stopped and cut off now and goes once control is back in the run loop.
Timer::~Timer() {
  impl_->timer->stop();
  impl_->timer->disconnect();
}

int Timer::Period() const { return impl_->timer->interval(); }
void Timer::SetPeriod(int milliseconds) {
  // A running timer starts again at its new period.
  if (impl_->timer->isActive()) DropHeldBack(impl_->timer.get());
  impl_->timer->setInterval(std::max(1, milliseconds));
}

bool Timer::Enabled() const { return impl_->timer->isActive(); }
void Timer::SetEnabled(bool on) {
  // A tick held from before goes with the run it belonged to: Qt may give the run
  // that starts now the same timer id, and the next tick is due a whole period on.
  DropHeldBack(impl_->timer.get());
  if (on)
    impl_->timer->start();
  else
    impl_->timer->stop();
}

void Timer::Event_Action() {
  if (Action) Action();
}

}  // namespace tessel
