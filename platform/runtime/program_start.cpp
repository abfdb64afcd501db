#include "platform/runtime/program_start.h"

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include "platform/internal/program_loops.h"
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

// An exception unwinds through a loop Qt runs itself, which Qt says it caught it in: the
// door's own loops answer what comes out of them (program_loops.h).
bool LeavingALoopOfQts() { return std::uncaught_exceptions() > 0 && !TheProgramRunsTheLoopLeft(); }

// What Qt only says, and carries on or ends by itself, when memory runs short: a thread
// that could not start (no room left for its stack; the thread it reads the session
// bus on, asked for as the first window is made, would then be waited on for ever)
// ends a guarded start. Under a cap on the address space, a platform plugin that is
// there but could not be loaded had no room to be mapped (the loader's maps are no
// allocation the program sees), and Qt would abort: that ends a start too. And any
// exception that unwinds through a loop Qt runs itself (Qt says so as it goes) ends the
// program there as want of memory, before the loop's owner unwinds (a dialog let go of
// on the way would still name the loop it ran; the notify that would catch it next would
// show the refusal box over it), whether or not an allocation was seen to fail: the
// program's own failures (a refusal of its own, a maker that gave nothing) are no
// allocation that failed. Out of a loop the program runs, the door answers it.
struct SaidAtAnEnd {
  const char* text;
  bool onceUp;
  bool (*only)() = nullptr;  // what must hold as well; null for nothing
};
constexpr SaidAtAnEnd kSaidAtAnEnd[] = {
    {"Thread creation error", false},
    {"Could not load the Qt platform plugin", false, UnderACap},
    {"Qt has caught an exception thrown from an event handler", true, LeavingALoopOfQts},
};

// The message types of Qt's default category (its qWarning and qCritical) that the
// user's logging rules let through; the handler sees them all (KeepingQtsWords).
struct ShownByTheRules {
  std::atomic<bool> warnings = true;
  std::atomic<bool> criticals = true;
};

ShownByTheRules& DefaultCategoryShown() {
  static ShownByTheRules shown;
  return shown;
}

QLoggingCategory::CategoryFilter& PreviousFilter() {
  static QLoggingCategory::CategoryFilter previous = nullptr;
  return previous;
}

// Applies the logging rules (the filter before this one), then keeps the default
// category's warnings and criticals coming to the handler whatever they say: Qt says
// what the program must hear there (a loop it caught an exception in, the display's
// connection broken), and a rule that quiets them (`*.warning=false` in
// QT_LOGGING_RULES or qtlogging.ini) must not quiet those too. What the rules said is
// kept, and what they hid the handler does not show.
void KeepingQtsWords(QLoggingCategory* category) {
  if (QLoggingCategory::CategoryFilter previous = PreviousFilter()) previous(category);
  if (std::strcmp(category->categoryName(), "default") != 0) return;
  ShownByTheRules& shown = DefaultCategoryShown();
  shown.warnings = category->isWarningEnabled();
  shown.criticals = category->isCriticalEnabled();
  category->setEnabled(QtWarningMsg, true);
  category->setEnabled(QtCriticalMsg, true);
}

// Whether the user's rules let this message be shown.
bool ShownToTheUser(QtMsgType type, const QMessageLogContext& context) {
  if (context.category != nullptr && std::strcmp(context.category, "default") != 0) return true;
  const ShownByTheRules& shown = DefaultCategoryShown();
  if (type == QtWarningMsg) return shown.warnings;
  if (type == QtCriticalMsg) return shown.criticals;
  return true;
}

void WatchingWhatQtSays(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const Start state = State();
  // Qt says something as the display's connection breaks, and ends the program next.
  if (state != Start::Unguarded) EndIfTheDisplayIsLost();
  for (const SaidAtAnEnd& said : kSaidAtAnEnd)
    if ((state == Start::Starting || (state == Start::Up && said.onceUp)) &&
        message.contains(QLatin1String(said.text)) && (said.only == nullptr || said.only()))
      EndShortOfMemory();
  if (QtMessageHandler previous = PreviousMessageHandler(); previous != nullptr && ShownToTheUser(type, context))
    previous(type, context, message);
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
  PreviousFilter() = QLoggingCategory::installFilter(KeepingQtsWords);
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
