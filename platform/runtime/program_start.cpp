#include "platform/runtime/program_start.h"

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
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

// Read by the start's watch (below) too.
std::atomic<Start>& State() {
  static std::atomic<Start> state = Start::Unguarded;
  return state;
}

// The watch over a start under a cap on the address space: a library that lost a
// reply of the X server's for want of memory (xcb does, short of a few bytes) leaves
// the start waiting for it for ever, and nothing throws. A start that has stayed this
// close to its cap this long has run short; a start far from it is only slow.
constexpr long kNoRoomBytes = 16L << 20;
constexpr int kStuckSeconds = 20;
// The watch allocates nothing: a stack of its own is all it needs.
constexpr std::size_t kWatchStackBytes = 64 << 10;

// The cap on the address space as the start began; 0 for none.
rlim_t& Cap() {
  static rlim_t cap = 0;
  return cap;
}

// The address space the process may still take under the cap.
long RoomLeft(rlim_t cap) {
  char text[64] = {};
  const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (statm < 0) return kNoRoomBytes;
  const ssize_t read = ::read(statm, text, sizeof text - 1);
  close(statm);
  if (read <= 0) return kNoRoomBytes;
  long pages = 0;
  for (const char* at = text; *at >= '0' && *at <= '9'; ++at) pages = pages * 10 + (*at - '0');
  return long(cap) - pages * sysconf(_SC_PAGESIZE);
}

// The process is at its cap; read allocating nothing, from a signal's handler too.
bool NoRoomLeft() { return Cap() != 0 && RoomLeft(Cap()) < kNoRoomBytes; }

void* WatchTheStart(void*) {
  int stuck = 0;
  while (State() == Start::Starting) {
    const timespec second{1, 0};
    nanosleep(&second, nullptr);
    stuck = NoRoomLeft() ? stuck + 1 : 0;
    if (stuck >= kStuckSeconds && State() == Start::Starting) EndShortOfMemory();
  }
  return nullptr;
}

// Starts the watch when the address space has a cap; it ends once the program is up.
void WatchTheStartUnderACap() {
  if (Cap() == 0) return;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  pthread_attr_setstacksize(&attributes, kWatchStackBytes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t watch;
  // A watch that cannot start leaves the start as it is.
  pthread_create(&watch, &attributes, WatchTheStart, nullptr);
  pthread_attr_destroy(&attributes);
}

// Qt and the libraries under it do not all check what they allocate: short of memory
// one may follow a null pointer or abort. At its cap, the program ends as
// EndShortOfMemory does instead of dying of the signal; with room left, a crash is a
// crash, and the signal ends it as ever.
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGABRT};

void Crashed(int signal) {
  if (NoRoomLeft()) EndShortOfMemory();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void EndCrashesAtTheCapShortOfMemory() {
  if (Cap() == 0) return;
  // The handler's own stack, should the crash be the stack's.
  static char handlerStack[64 << 10];
  const stack_t stack{handlerStack, 0, sizeof handlerStack};
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = Crashed;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : kCrashes) sigaction(signal, &action, nullptr);
}

QtMessageHandler& PreviousMessageHandler() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

// What Qt only says, and carries on or ends by itself, when memory runs short: a thread
// that could not start (no room left for its stack; the thread it reads the session
// bus on, asked for as the first window is made, would then be waited on for ever),
// and the X connection that broke for want of memory (xcb's error 3; Qt then ends
// with exit(), whose destructors could wait). While the start is guarded, either ends
// it; once up, the broken connection still does, since Qt would end the program.
struct SaidShortOfMemory {
  const char* text;
  bool onceUp;
};
constexpr SaidShortOfMemory kSaidShortOfMemory[] = {
    {"Thread creation error", false},
    {"X11 connection broke: Out of memory", true},
    {"X11 connection broke (error 3)", true},
};

void WatchingWhatQtSays(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const Start state = State();
  for (const SaidShortOfMemory& said : kSaidShortOfMemory)
    if ((state == Start::Starting || (state == Start::Up && said.onceUp)) && message.contains(QLatin1String(said.text)))
      EndShortOfMemory();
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
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) Cap() = limit.rlim_cur;
  State() = Start::Starting;
  WatchTheStartUnderACap();
  EndCrashesAtTheCapShortOfMemory();
}

void MarkTheProgramUp() {
  Start starting = Start::Starting;
  State().compare_exchange_strong(starting, Start::Up);
}

void EndShortOfMemory() {
  static constexpr char kMessage[] = "tessel: memory ran short; the program cannot go on and ends\n";
  // Written as one call, so that the line stays whole; nothing is left to flush.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::_Exit(EXIT_FAILURE);
}

void EndIfStartingAtTheCap() {
  if (State() == Start::Starting && NoRoomLeft()) EndShortOfMemory();
}

void EndIfStartingShortOfMemory() {
  if (State() == Start::Starting) EndShortOfMemory();
}

}  // namespace tessel
