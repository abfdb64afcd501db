#pragma once

#include <QEventLoop>
#include <QTimer>

namespace tessel::testing {

// Runs the real event loop for a while, so idle work (the screen catching up,
// pending paints, timers) happens as it does in the program.
inline void RunLoopFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tessel::testing
