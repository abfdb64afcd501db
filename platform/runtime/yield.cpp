#include "platform/runtime/yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/internal/canvas_widget.h"
#include "platform/internal/held_back.h"
#include "platform/internal/last_frame.h"

namespace tessel {

void YieldToEventLoop() {
  // Only the application's thread draws and runs the loop; work handed to other
  // threads passes through here and goes on.
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread()) return;
  static QElapsedTimer sinceLast;
  constexpr qint64 kPeriodMs = 40;
  if (sinceLast.isValid() && sinceLast.elapsed() < kPeriodMs) return;
  sinceLast.start();
  // Let what the loop has drawn so far reach the screen.
  CatchUpScreens(false);
  TurnLoopHoldingBack();
  // The work may go on a long while before its next yield: meanwhile the window
  // system shows what the turn painted.
  KeepLastFrames();
}

}  // namespace tessel
