#include "platform/internal/program_qt_application.h"

#include <QEvent>
#include <QTimer>

#include "platform/internal/next_turn.h"
#include "platform/internal/painting_threads.h"
#include "platform/runtime/want_of_memory.h"

namespace tessel {
namespace {

// The screen's own drawing: a box shown from inside it would paint in the middle of a
// paint, so a failure there is reported as the loop next turns.
bool Drawing(const QEvent& event) {
  return event.type() == QEvent::Paint || event.type() == QEvent::UpdateRequest || event.type() == QEvent::Expose;
}

}  // namespace

ProgramQtApplication::ProgramQtApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Before anything paints: a paint must never wait for a thread that could not start.
  KeepThePaintingThreads();
}

bool ProgramQtApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
  }
  // Reported once the failed work's exception is gone.
  if (event == nullptr || !Drawing(*event)) {
    ReportWantOfMemory();
  } else if (!laterReport_) {
    laterReport_ = AtTheNextTurn([this] {
      laterReport_ = {};
      ReportWantOfMemory();
    });
  }
  return true;
}

}  // namespace tessel
