#include "platform/internal/program_qt_application.h"

#include <QEvent>

#include "platform/internal/loop_waits.h"
#include "platform/internal/outside_events.h"
#include "platform/internal/painting_threads.h"
#include "platform/internal/program_loops.h"
#include "platform/runtime/failed_allocations.h"
#include "platform/runtime/memory_reserve.h"

namespace tessel {
namespace {

// The screen's own drawing: a box shown from inside it would paint in the middle of a
// paint, so a failure there is reported as the loop next turns.
bool Drawing(const QEvent& event) {
  return event.type() == QEvent::Paint || event.type() == QEvent::UpdateRequest || event.type() == QEvent::Expose;
}

}  // namespace

ProgramQtApplication::ProgramQtApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The menu bars are the windows' own (Window::SetMenuBar). Asked for none of the
  // desktop's, a menu bar made never asks the session bus for one, nor waits for the
  // thread Qt reads the bus on, which short of memory may never have started.
  setAttribute(Qt::AA_DontUseNativeMenuBar);
  // Before anything paints: a paint must never wait for a thread that could not start.
  KeepThePaintingThreads();
  MakeTheLaterReport();
  EachTimeTheLoopWaits(LoopWaitStep::kMindTheReserve, MindTheReserve);
  EachTimeTheLoopWaits(LoopWaitStep::kFailuresAnswered, FailedAllocationsAnswered);
  WatchTheDisplay();
}

// Before Qt lets its connection to the display go.
ProgramQtApplication::~ProgramQtApplication() { StopWatchingTheDisplay(); }

bool ProgramQtApplication::notify(QObject* receiver, QEvent* event) {
  if (receiver != nullptr && event != nullptr && lostBuffers_.Withheld(*receiver, *event)) return true;
  return RefusingWantOfMemory(
      [&] { return QApplication::notify(receiver, event); }, true,
      event != nullptr && Drawing(*event) ? ReportWantOfMemoryAtTheNextTurn : ReportWantOfMemory);
}

}  // namespace tessel
