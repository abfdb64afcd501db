/*
 * Lets Qt handle its pending events other than user input, at most once per 40 ms, and only once
 * an application exists.
 */
#include "platform/yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tessel {

void YieldToEventLoop() {
  if (QCoreApplication::instance() == nullptr) return;
  static QElapsedTimer sinceLast;
  constexpr qint64 kPeriodMs = 40;
  if (sinceLast.isValid() && sinceLast.elapsed() < kPeriodMs) return;
  sinceLast.start();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tessel
