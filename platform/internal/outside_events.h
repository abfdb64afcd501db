#pragma once
// Inside platform/ only: the want-of-memory rule (platform/runtime/want_of_memory.h)
// where the run loop enters the program outside an event, which
// ProgramQtApplication::notify never sees: the steps run as the loop is about to wait
// (loop_waits.h), the filters over the X connection (input_filters.h), and the slots
// the platform connects on the dispatcher's signals and on Qt's own. A timer's tick, a
// single shot and a queued call come as events, through notify.

#include <utility>

#include <QObject>

#include "platform/runtime/want_of_memory.h"

namespace tessel {

// Reports want of memory as the run loop next turns, for work refused where a box
// shown now would run a loop in the middle of Qt's own: the screen's drawing, Qt's
// reading of the X connection. One report waits at a time, and none is asked for while
// one is being shown: the user has been told.
void ReportWantOfMemoryAtTheNextTurn();

// Runs work that gives nothing back under the rule, told through `report`; true when
// it ran to its end.
template <typename Work>
bool RefusedForWantOfMemory(Work&& work, void (*report)() = ReportWantOfMemory) {
  return RefusingWantOfMemory(
      [&] {
        std::forward<Work>(work)();
        return true;
      },
      false, report);
}

// Connects the slot to a signal of the dispatcher's or of Qt's, to run under the rule.
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection ConnectRefusingWantOfMemory(const Sender* sender, Signal signal, const QObject* context,
                                                    Slot slot) {
  return QObject::connect(sender, signal, context, [slot = std::move(slot)](auto&&... args) {
    RefusedForWantOfMemory([&] { slot(std::forward<decltype(args)>(args)...); });
  });
}

}  // namespace tessel
