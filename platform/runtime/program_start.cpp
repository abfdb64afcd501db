#include "platform/runtime/program_start.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>

#include <QString>
#include <QtGlobal>

namespace tessel {
namespace {

// The allocator's arenas: glibc gives each thread that allocates one of up to eight
// per core, and each reserves 64 MB of address space. The threads of this program
// that allocate much are the main thread and the layer readers; two arenas keep what a
// start holds small with little waiting between them.
constexpr int kArenas = 2;

enum class Start { Unguarded, Starting, Up };

Start& State() {
  static Start state = Start::Unguarded;
  return state;
}

QtMessageHandler& PreviousMessageHandler() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

// Qt tells a thread it could not start (no room left for its stack) only by a message,
// and carries on: the thread it reads the session bus on, asked for as the first
// window is made, would then be waited on for ever. While the start is guarded, that
// message ends it.
void WatchingThreadStarts(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (State() == Start::Starting && message.contains(QLatin1String("Thread creation error"))) EndShortOfMemory();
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
  PreviousMessageHandler() = qInstallMessageHandler(WatchingThreadStarts);
  State() = Start::Starting;
}

void MarkTheProgramUp() {
  if (State() == Start::Starting) State() = Start::Up;
}

void EndShortOfMemory() {
  static constexpr char kMessage[] = "tessel: memory ran short; the program cannot go on and ends\n";
  // Written as one call, so that the line stays whole; nothing is left to flush.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::_Exit(EXIT_FAILURE);
}

void EndIfStartingShortOfMemory() {
  if (State() == Start::Starting) EndShortOfMemory();
}

}  // namespace tessel
