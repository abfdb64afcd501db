#include "platform/runtime/program_end.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/folder_item.h"
#include "platform/runtime/changes_kept_at_the_end.h"
#include "platform/runtime/end_notes.h"
#include "platform/runtime/failed_allocations.h"
#include "platform/runtime/memory_reserve.h"

namespace tessel {
namespace {

constexpr char kShortOfMemory[] = "tessel: memory ran short; the program cannot go on and ends";
constexpr char kDisplayLost[] = "tessel: the connection to the display was lost; the program cannot go on and ends";

// What an end writes: the rule of the table in program_end.h.
struct EndRule {
  const char* line;        // what the end says first
  EndCause cause;          // as the note tells it
  bool writesThePictures;  // else nothing that allocates runs
  bool leavesANote;
  int signal = 0;  // the signal the program then ends by; 0: it exits with a failure status
};
constexpr EndRule kShortOfMemoryRule{kShortOfMemory, EndCause::ShortOfMemory, true, true};
constexpr EndRule kDisplayLostRule{kDisplayLost, EndCause::DisplayLost, true, true};
constexpr EndRule kFailedAllocationWhileStartingRule{kShortOfMemory, EndCause::ShortOfMemory, false, false};
constexpr EndRule kCrashAfterAFailureRule{kShortOfMemory, EndCause::ShortOfMemory, false, true};

// Enough for the names, the streams and the run-length chunks of the writing, which
// holds one picture's records at a time; address space only until it is touched.
constexpr std::size_t kEndRoomBytes = 4 << 20;

struct LetGo {
  void operator()(void* block) const { std::free(block); }
};

std::unique_ptr<void, LetGo>& EndRoom() {
  static std::unique_ptr<void, LetGo> room;
  return room;
}

// The thread that is ending the process; 0 until one is.
std::atomic<long>& Ender() {
  static std::atomic<long> ender = 0;
  return ender;
}

long ThisThread() { return syscall(SYS_gettid); }

// What the writing has done so far, for an end asked in the middle of it.
struct Writing {
  const EndRule* rule = &kShortOfMemoryRule;
  char folder[4096] = {};
  ChangesKept kept;
};

Writing& TheWriting() {
  static Writing writing;
  return writing;
}

// The text, written whole in one call (nothing is left to flush), and the end: as the
// rule's signal would have ended the program, or with a failure status.
[[noreturn]] void Say(const EndRule& rule, const char* text, std::size_t length) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, length);
  if (rule.signal != 0) {
    std::signal(rule.signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, rule.signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(rule.signal);
    std::_Exit(128 + rule.signal);
  }
  std::_Exit(EXIT_FAILURE);
}

// The rule's line, then more, and its break in one write, from a buffer of the stack.
[[noreturn]] void SayAtOnce(const EndRule& rule, std::string_view more = {}) {
  char text[512];
  std::size_t length = 0;
  for (const std::string_view part : {std::string_view(rule.line), more}) {
    const std::size_t taken = std::min(part.size(), sizeof text - 1 - length);
    std::copy_n(part.data(), taken, text + length);
    length += taken;
  }
  text[length] = '\n';
  Say(rule, text, length + 1);
}

// Why a picture could not be written, as the system words it; allocates nothing.
const char* Why(int error) {
  static char text[128];
  if (error == 0) return "";
  const char* why = strerror_r(error, text, sizeof text);
  return why != nullptr ? why : "";
}

[[noreturn]] void EndWritingThePictures(const EndRule& rule) {
  const long self = ThisThread();
  long ender = 0;
  if (!Ender().compare_exchange_strong(ender, self)) {
    const Writing& writing = TheWriting();
    // The writing itself ran short, or ended otherwise: what is written stays.
    if (ender == self) {
      LeaveEndNote(writing.rule->cause, writing.folder, writing.kept.written, -1, writing.rule->signal);
      SayAtOnce(*writing.rule, "; the changed pictures could not all be saved");
    }
    // Another thread is writing: it ends the process once it is done. A writer held up
    // for good must not keep the process from ending.
    for (int tenths = 0; tenths < 600; ++tenths) {
      const timespec tenth{0, 100'000'000};
      nanosleep(&tenth, nullptr);
    }
    SayAtOnce(*writing.rule);
  }
  // The room kept for the end, and under a cap the room kept for boxes and saves: the
  // pictures are written with both.
  EndRoom().reset();
  GiveUpTheReserve();
  Writing& writing = TheWriting();
  writing.rule = &rule;
  ChangesKept& kept = writing.kept;
  std::string folder;
  int folderError = 0;
  bool stopped = false;
  if (const KeepChanges& keep = KeptChanges()) {
    try {
      folder = FolderForTheChanges(folderError);
      if (folder.size() < sizeof writing.folder) std::copy_n(folder.c_str(), folder.size() + 1, writing.folder);
      const FolderItem item(folder);
      keep(folder.empty() ? nullptr : &item, ChangesStamp(), kept);
    } catch (...) {
      stopped = true;
    }
  }
  if (kept.changed > 0 || stopped)
    LeaveEndNote(rule.cause, folder.c_str(), kept.written, stopped ? -1 : kept.changed, rule.signal);
  static char text[8192];
  int length = 0;
  if (kept.changed == 0 && !stopped)
    length = std::snprintf(text, sizeof text, "%s\n", rule.line);
  else if (folder.empty())
    length = std::snprintf(text, sizeof text, "%s; the changed pictures could not be saved: no folder for them%s%s\n",
                           rule.line, folderError != 0 ? ": " : "", Why(folderError));
  else if (kept.written == kept.changed && !stopped)
    length = std::snprintf(text, sizeof text, "%s; changed pictures were saved in %s\n", rule.line, folder.c_str());
  else
    length = std::snprintf(text, sizeof text, "%s; %d changed pictures were saved in %s, others could not be%s%s\n",
                           rule.line, kept.written, folder.c_str(), kept.error != 0 ? ": " : "", Why(kept.error));
  if (length <= 0) SayAtOnce(rule);
  Say(rule, text, std::min(std::size_t(length), sizeof text - 1));
}

[[noreturn]] void End(const EndRule& rule) {
  if (rule.writesThePictures) EndWritingThePictures(rule);
  // Allocating nothing: a note if the rule leaves one, then the line.
  if (rule.leavesANote) LeaveEndNote(rule.cause, nullptr, 0, -1, rule.signal);
  SayAtOnce(rule);
}

// A crash after a failed allocation on the crashing thread that nothing answered: a
// library there went on with the null it was given. The crash may have left the heap
// and Qt's locks as they were. A synchronous signal runs its handler on the thread that
// crashed, so the count read is that thread's own.
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGABRT};

void Crashed(int signal) {
  if (AllocationFailedUnanswered()) End(kCrashAfterAFailureRule);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void EndShortOfMemory() { End(kShortOfMemoryRule); }

void EndForTheLostDisplay() { End(kDisplayLostRule); }

void EndAskedBySignal(int signal) {
  // The line names the signal; a number where the system has no name for it.
  static char line[96];
  const char* name = sigabbrev_np(signal);
  if (name != nullptr)
    std::snprintf(line, sizeof line, "tessel: the program was asked to end (SIG%s)", name);
  else
    std::snprintf(line, sizeof line, "tessel: the program was asked to end (signal %d)", signal);
  static EndRule rule{line, EndCause::Signal, true, true};
  rule.signal = signal;
  End(rule);
}

void EndAtAFailedAllocation() { End(kFailedAllocationWhileStartingRule); }

void EndCrashesAfterAFailedAllocation() {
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

void ReserveRoomForTheEnd() {
  if (EndRoom()) return;
  EndRoom().reset(std::malloc(kEndRoomBytes));
  // Without the room the end writes what it can; the failure is the room's own, and
  // no crash after it is taken for its doing.
  if (!EndRoom()) FailedAllocationsAnswered();
}

bool EndingForWantOfMemory() { return Ender().load() != 0; }

bool EndingOnThisThread() { return Ender().load() == ThisThread(); }

}  // namespace tessel
