#pragma once
// The one rule for work that runs short of memory. A command's work allocates as it
// goes (pictures, masks, lists, Qt's own images), and any of those may fail with
// std::bad_alloc. Rather than a check at each allocation, the places where the run
// loop hands work to the program (every event Qt delivers to it, see
// platform/internal/program_qt_application, a menu command's dispatch, and the ways
// in outside an event, see platform/internal/outside_events) run it through
// RefusingWantOfMemory: a failed allocation ends that work there, the application
// object reports it (Application::Event_WantOfMemory), and it never reaches the loop. Work ended so must leave what is
// open as it was: a command makes what it needs before it changes what it holds, or undoes its changes as it unwinds.

#include <functional>
#include <new>
#include <utility>

#include "platform/runtime/failed_allocations.h"

namespace tessel {

// What a maker gives that answers a failed allocation with nothing (Picture::New,
// the whole-picture filters): given on when made, else the work ends as a failed
// allocation does, at its boundary.
template <typename Made>
Made MadeOrRefused(Made made) {
  if (!made) throw std::bad_alloc();
  return made;
}

// Takes back a change the work has begun unless the work keeps it: a command refused
// part way leaves what it found. The take-back runs as the work unwinds, so it only
// lets go and puts back; it allocates nothing.
class UnlessKept {
 public:
  explicit UnlessKept(std::function<void()> takeBack) : takeBack_(std::move(takeBack)) {}
  ~UnlessKept() {
    if (takeBack_) takeBack_();
  }
  UnlessKept(const UnlessKept&) = delete;
  UnlessKept& operator=(const UnlessKept&) = delete;
  void Keep() { takeBack_ = nullptr; }

 private:
  std::function<void()> takeBack_;
};

// Reports work refused for want of memory through the registered application object
// (a beep without one). A report while one is being shown is dropped: the user has
// been told.
void ReportWantOfMemory();

// True while a report is being shown.
bool WantOfMemoryBeingReported();

// Runs work and returns what it returns; when an allocation in it fails, reports that
// through `report` and returns `refused`.
template <typename Work, typename Result>
Result RefusingWantOfMemory(Work&& work, Result refused, void (*report)() = ReportWantOfMemory) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    // The failure has its answer here: no crash after it is taken for its doing.
    FailedAllocationsAnswered();
  }
  // Reported once the failed work's exception is gone.
  report();
  return refused;
}

}  // namespace tessel
