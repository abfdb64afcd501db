#pragma once
// Inside platform/ only: the want-of-memory rule (platform/runtime/want_of_memory.h)
// where the run loop enters the program outside an event, which
// ProgramQtApplication::notify never sees: the steps run as the loop is about to wait
// (loop_waits.h), the filters over the X connection (input_filters.h), and the slots
// the platform connects on the dispatcher's signals and on Qt's own. A timer's tick, a
// single shot and a queued call come as events, through notify.

#include <utility>
#include <vector>

#include <QMetaMethod>
#include <QObject>

#include "platform/runtime/want_of_memory.h"

namespace tessel {

// Reports want of memory as the run loop next turns, for work refused where a box
// shown now would run a loop in the middle of Qt's own: the screen's drawing, Qt's
// reading of the X connection, Qt's raising of a signal. One report waits at a time,
// and none is asked for while one is being shown: the user has been told.
void ReportWantOfMemoryAtTheNextTurn() noexcept;
// Makes what that report needs, as the application is made, while memory is there.
void MakeTheLaterReport();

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

// Each slot connected below has a number of its own; a raised slot is told to a living
// ConnectedSlotsShortOnce, which throws std::bad_alloc where it asks.
int NextConnectedSlot();
void ConnectedSlotRaised(const QMetaMethod& signal, int slot);

// Connects the slot to a signal of the dispatcher's or of Qt's, to run under the rule.
// A refusal is told at the next turn: the slot runs inside Qt's raising of the signal,
// and the slots on one signal refused together are told once.
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection ConnectRefusingWantOfMemory(const Sender* sender, Signal signal, const QObject* context,
                                                    Slot slot) {
  return QObject::connect(
      sender, signal, context,
      [raised = QMetaMethod::fromSignal(signal), number = NextConnectedSlot(), slot = std::move(slot)](auto&&... args) {
        RefusedForWantOfMemory(
            [&] {
              ConnectedSlotRaised(raised, number);
              slot(std::forward<decltype(args)>(args)...);
            },
            ReportWantOfMemoryAtTheNextTurn);
      });
}

// For tests of the slots the platform connects: while one lives, every slot connected
// through ConnectRefusingWantOfMemory on the signal runs short of memory the first
// time it is raised, as its own work would. It counts the slots so refused, and those
// of them raised again since.
class ConnectedSlotsShortOnce {
 public:
  explicit ConnectedSlotsShortOnce(QMetaMethod signal);
  ~ConnectedSlotsShortOnce();
  ConnectedSlotsShortOnce(const ConnectedSlotsShortOnce&) = delete;
  ConnectedSlotsShortOnce& operator=(const ConnectedSlotsShortOnce&) = delete;

  int Refused() const { return static_cast<int>(refused_.size()); }
  int RaisedAgain() const { return static_cast<int>(again_.size()); }

 private:
  friend void ConnectedSlotRaised(const QMetaMethod& signal, int slot);
  void Raised(int slot);

  QMetaMethod signal_;
  std::vector<int> refused_, again_;
};

}  // namespace tessel
