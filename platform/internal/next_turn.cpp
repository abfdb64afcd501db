/*
 * Starts a zero-interval single-shot timer that runs the callback once; the timer is the
 * connection's context, so destroying it cancels the callback.
 */
#include "platform/internal/next_turn.h"

namespace tessel {

QtOwned<QTimer> AtTheNextTurn(std::function<void()> raise) {
  QtOwned<QTimer> timer = QtOwned<QTimer>::Make();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(raise));
  timer->start(0);
  return timer;
}

}  // namespace tessel
