#include "platform/runtime/program_start.h"

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <new>

#include <QString>
#include <QtGlobal>

#include "platform/runtime/end_notes.h"
#include "platform/runtime/failed_allocations.h"
#include "platform/runtime/program_end.h"

namespace tessel {
namespace {

// The allocator's arenas: glibc gives each thread that allocates one of up to eight
// per core, and each reserves 64 MB of address space. The threads of this program
// that allocate much are the main thread and the layer readers; two arenas keep what a
// start holds small with little waiting between them.
constexpr int kArenas = 2;

enum class Start { Unguarded, Starting, Up };

// Read by the allocator's report of a failure too, on any thread.
std::atomic<Start>& State() {
  static std::atomic<Start> state = Start::Unguarded;
  return state;
}

// While the start is guarded, a failed allocation ends it there: a library may have
// lost what the start waits on for want of it (xcb, short of a few bytes, loses the
// X server's reply), and nothing else would tell.
void EndTheStartAtAFailedAllocation() {
  if (State() == Start::Starting) EndAtAFailedAllocation();
}

QtMessageHandler& PreviousMessageHandler() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

bool UnderACap() {
  rlimit limit{};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

bool UnwindingAFailure() { return std::uncaught_exceptions() > 0 && AllocationFailedUnanswered(); }

// What Qt only says, and carries on or ends by itself, when memory runs short: a thread
// that could not start (no room left for its stack; the thread it reads the session
// bus on, asked for as the first window is made, would then be waited on for ever),
// and the X connection that broke for want of memory (xcb's error 3; Qt then ends
// with exit(), whose destructors could wait). While the start is guarded, either ends
// it; once up, the broken connection still does, since Qt would end the program. Under
// a cap on the address space, a platform plugin that is there but could not be loaded
// had no room to be mapped (the loader's maps are no allocation the program sees), and
// Qt would abort: that ends a start too. The X connection broken otherwise (the server
// ended, a remote display dropped) ends the program as the lost display, at any time:
// Qt would end it with exit() next. And an exception that unwinds through one of Qt's
// loops (Qt says so as it goes) after an allocation on this thread failed unanswered is
// that failure: it ends the program there, before the loop's owner unwinds (a dialog
// let go of on the way would still name the loop it ran).
struct SaidAtAnEnd {
  const char* text;
  void (*end)();
  bool onceUp;
  bool (*only)() = nullptr;  // what must hold as well; null for nothing
};
constexpr SaidAtAnEnd kSaidAtAnEnd[] = {
    {"Thread creation error", EndShortOfMemory, false},
    {"X11 connection broke: Out of memory", EndShortOfMemory, true},
    {"X11 connection broke (error 3)", EndShortOfMemory, true},
    {"Could not load the Qt platform plugin", EndShortOfMemory, false, UnderACap},
    {"X11 connection broke", EndForTheLostDisplay, true},
    {"Qt has caught an exception thrown from an event handler", EndShortOfMemory, true, UnwindingAFailure},
};

void WatchingWhatQtSays(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const Start state = State();
  for (const SaidAtAnEnd& said : kSaidAtAnEnd)
    if ((state == Start::Starting || (state == Start::Up && said.onceUp)) &&
        message.contains(QLatin1String(said.text)) && (said.only == nullptr || said.only()))
      said.end();
  if (QtMessageHandler previous = PreviousMessageHandler()) previous(type, context, message);
}

std::terminate_handler& PreviousTerminate() {
  static std::terminate_handler previous = nullptr;
  return previous;
}

// An exception that escapes where none may (a destructor, a noexcept function, a
// thread's own function): a failed allocation ends the program as want of memory does,
// anything else as the runtime would have ended it.
[[noreturn]] void Terminate() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      EndShortOfMemory();
    } catch (...) {
    }
  }
  if (std::terminate_handler previous = PreviousTerminate()) previous();
  std::abort();
}

}  // namespace

void GuardTheStart() {
  mallopt(M_ARENA_MAX, kArenas);
  PreviousTerminate() = std::set_terminate(Terminate);
  PreviousMessageHandler() = qInstallMessageHandler(WatchingWhatQtSays);
  ReserveRoomForTheEnd();
  State() = Start::Starting;
  OnFailedAllocation(EndTheStartAtAFailedAllocation);
  CountFailuresOfNew();
  EndCrashesAfterAFailedAllocation();
}

void MarkTheProgramUp() {
  Start starting = Start::Starting;
  if (State().compare_exchange_strong(starting, Start::Up)) PrepareEndNotes();
}

void EndIfStartingShortOfMemory() {
  if (State() == Start::Starting) EndShortOfMemory();
}

}  // namespace tessel
