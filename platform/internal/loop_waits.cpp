#include "platform/internal/loop_waits.h"

#include <array>
#include <cstddef>

#include <QAbstractEventDispatcher>
#include <QPointer>

#include "platform/internal/outside_events.h"

namespace tessel {
namespace {

using Steps = std::array<void (*)(), static_cast<std::size_t>(LoopWaitStep::kCount)>;

// Plain pointers: nothing to destroy at exit, whatever runs then.
Steps& TheSteps() {
  static Steps steps{};
  return steps;
}

void RunSteps() {
  // By index: a step may turn the loop, which runs the steps of a loop inside it. Each
  // under the want-of-memory rule: one refused, the steps after it still run.
  for (std::size_t i = 0; i < TheSteps().size(); ++i)
    if (void (*action)() = TheSteps()[i]) RefusedForWantOfMemory(action);
}

}  // namespace

void EachTimeTheLoopWaits(LoopWaitStep step, void (*action)()) {
  TheSteps()[static_cast<std::size_t>(step)] = action;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr) return;
  // One connection on each dispatcher (a new application has a new one), so the steps
  // run in their order.
  static QPointer<QAbstractEventDispatcher> hooked;
  if (hooked == dispatcher) return;
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, RunSteps);
  hooked = dispatcher;
}

}  // namespace tessel
