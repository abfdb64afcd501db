#include "platform/internal/outside_events.h"

#include <QTimer>

#include "platform/internal/immortal.h"
#include "platform/internal/qt_owned.h"

namespace tessel {
namespace {

// One timer, made on first use and kept: starting it again allocates nothing.
QTimer& LaterReport() {
  static Immortal<QtOwned<QTimer>> timer;
  if (!*timer) {
    *timer = QtOwned<QTimer>::Make();
    (*timer)->setSingleShot(true);
    QObject::connect(timer->get(), &QTimer::timeout, timer->get(), ReportWantOfMemory);
  }
  return *timer->get();
}

}  // namespace

void ReportWantOfMemoryAtTheNextTurn() {
  if (WantOfMemoryBeingReported()) return;
  QTimer& later = LaterReport();
  if (!later.isActive()) later.start(0);
}

}  // namespace tessel
