/*
 * Turns a failed allocation into one report at a time: a guarded start ends instead, the reserve
 * is given up, and a report during another is dropped.
 */
#include "platform/runtime/want_of_memory.h"

#include "platform/answers/modal.h"
#include "platform/runtime/application.h"
#include "platform/runtime/memory_reserve.h"
#include "platform/runtime/program_start.h"

namespace tessel {
namespace {

bool& Reporting() {
  static bool reporting = false;
  return reporting;
}

}  // namespace

void ReportWantOfMemory() {
  EndIfStartingShortOfMemory();
  // The box, and the save it advises, have the reserve's room.
  GiveUpTheReserve();
  bool& reporting = Reporting();
  if (reporting) return;
  reporting = true;
  // Done clears the flag even if the handler throws, so later failures report again.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{reporting};
  if (Application* app = Application::Registered())
    app->Event_WantOfMemory();
  else
    Beep();
}

bool WantOfMemoryBeingReported() { return Reporting(); }

}  // namespace tessel
