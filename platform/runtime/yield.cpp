#include "platform/runtime/yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/internal/canvas_widget.h"

namespace tessel {

void YieldToEventLoop() {
  if (QCoreApplication::instance() == nullptr) return;
  static QElapsedTimer sinceLast;
  constexpr qint64 kPeriodMs = 40;
  if (sinceLast.isValid() && sinceLast.elapsed() < kPeriodMs) return;
  sinceLast.start();
  // Let what the loop has drawn so far reach the screen.
  CatchUpScreens(false);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tessel
