// The program's own start, guarded: until it is up, want of memory, a thread of Qt's
// that cannot start and an allocation that fails end it with a line saying memory ran
// short and a failure status; time alone never does. Once up, want of memory is
// reported as ever; a failed allocation that ends the program through std::terminate
// ends it so at any time, not with a signal, and so does a crash on a thread whose own
// allocation failed and nothing there answered, though the main thread's loop went on.
// Any other crash is a crash, however close to the cap, and a failure on another
// thread notwithstanding.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include "platform/runtime/failed_allocations.h"
#include "platform/runtime/program_start.h"
#include "platform/runtime/want_of_memory.h"
#include "support/child_process.h"

namespace tessel {
namespace {

// Asks the C library's allocator for more than the cap leaves, as a library would,
// until it is refused.
void AllocateMore() {
  std::vector<void*> blocks;
  blocks.reserve(64);
  for (void* block; (block = std::malloc(1 << 20)) != nullptr;) blocks.push_back(block);
  for (void* block : blocks) std::free(block);
}

// An allocation a library asks for that fails whatever room is left; the library
// answers the null itself and goes on.
void FailAnAllocation() {
  void* volatile block = std::malloc(std::size_t(1) << 62);
  std::free(block);
}

// A command whose maker checks what it was given throws, and the command is refused.
void RefuseAFailedAllocation() {
  RefusingWantOfMemory(
      [] {
        FailAnAllocation();
        throw std::bad_alloc();
        return true;
      },
      false, [] {});
}

// The main thread's run loop waits once, as it does between events.
void TheLoopWaits() {
  QTimer::singleShot(1, [] {});
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Crash() { std::raise(SIGSEGV); }

void Nothing() {}

// On a thread with no loop of its own, as a painting thread of Qt's: `first`, then once
// the main thread has done `between`, `then`.
void OnAWorker(void (*first)(), void (*between)(), void (*then)()) {
  std::binary_semaphore firstDone{0};
  std::binary_semaphore go{0};
  std::thread worker([&] {
    first();
    firstDone.release();
    go.acquire();
    then();
  });
  firstDone.acquire();
  between();
  go.release();
  worker.join();
}

struct Case {
  const char* what;
  bool up;         // the first document window has been shown
  long long room;  // the address space left under a cap as the start begins; 0: no cap
  std::function<void()> work;
  enum { kGoesOn, kEndsShortOfMemory, kCrashes } outcome;
  // Asks that the program see failed allocations, which it does not under a sanitizer.
  bool seesFailures = false;
};

const Case kCases[] = {
    {"want of memory while starting", false, 0, [] { ReportWantOfMemory(); }, Case::kEndsShortOfMemory},
    {"a thread of Qt's that cannot start while starting", false, 0,
     [] {
       testing::LimitAddressSpaceGrowth(1 << 20);
       QThread* thread = QThread::create([] {});
       // Larger than any stack the C library keeps from threads that have ended.
       thread->setStackSize(64 << 20);
       thread->start();
       thread->wait();
     },
     Case::kEndsShortOfMemory},
    {"an allocation a library asks for that fails while starting", false, 1 << 20, [] { AllocateMore(); },
     Case::kEndsShortOfMemory, true},
    {"a start at its cap that waits long, nothing failing", false, 1 << 20,
     [] {
       // As a start waits for an X server that is slow to answer.
       std::this_thread::sleep_for(std::chrono::seconds(25));
     },
     Case::kGoesOn},
    {"want of memory once up", true, 0, [] { ReportWantOfMemory(); }, Case::kGoesOn},
    {"a crash at the cap once up", true, 1 << 20, [] { std::raise(SIGSEGV); }, Case::kCrashes},
    {"a crash with room left once up", true, 0, [] { std::raise(SIGSEGV); }, Case::kCrashes},
    {"a crash after an allocation failed once up", true, 1 << 20,
     [] {
       AllocateMore();
       std::raise(SIGSEGV);
     },
     Case::kEndsShortOfMemory, true},
    {"a crash after an aligned allocation failed once up", true, 1 << 20,
     [] {
       // The aligned family, and the aligned `new` built on it, are seen too.
       void* const block = std::aligned_alloc(64, std::size_t(1) << 40);
       if (block != nullptr) std::free(block);
       std::raise(SIGSEGV);
     },
     Case::kEndsShortOfMemory, true},
    {"a crash after a failed allocation answered where it happened, once the loop has gone on", true, 1 << 20,
     [] {
       // As Qt answers a buffer it could not have with a null image, and goes on.
       AllocateMore();
       TheLoopWaits();
       Crash();
     },
     Case::kCrashes, true},
    {"a crash after a refused command's failed allocation once up", true, 1 << 20,
     [] {
       RefuseAFailedAllocation();
       Crash();
     },
     Case::kCrashes},
    // Each thread's failures are its own.
    {"a crash on the main thread after an allocation failed on a worker, before the loop waits", true, 0,
     [] { OnAWorker(FailAnAllocation, Crash, Nothing); }, Case::kCrashes, true},
    {"a crash on a worker after its own allocation failed, the main thread's loop having waited since", true, 0,
     [] { OnAWorker(FailAnAllocation, TheLoopWaits, Crash); }, Case::kEndsShortOfMemory, true},
    {"a crash on a worker after it refused work for its own failed allocation", true, 0,
     [] { OnAWorker(RefuseAFailedAllocation, Nothing, Crash); }, Case::kCrashes, true},
    {"a crash on a worker after its own allocation failed, the main thread having refused work since", true, 0,
     [] { OnAWorker(FailAnAllocation, RefuseAFailedAllocation, Crash); }, Case::kEndsShortOfMemory, true},
    {"a failed allocation through std::terminate once up", true, 0,
     [] {
       // Out of a thread's own function, where nothing may catch it.
       std::thread([] { throw std::bad_alloc(); }).join();
     },
     Case::kEndsShortOfMemory},
};

// What the child said on its error output, and how it ended, running `work` after the
// start is guarded: under a cap leaving `room` (0: none), and once up when asked.
struct Said {
  std::string report;
  std::string errors;
};

Said RunGuarded(const std::function<void()>& work, long long room = 0, bool up = false) {
  char errors[] = "/tmp/program_start_test_XXXXXX";
  const int errorFile = mkstemp(errors);
  if (errorFile < 0) return {"no file for the errors", {}};
  Said said;
  said.report = testing::RunInChild([&] {
    dup2(errorFile, STDERR_FILENO);
    if (room > 0) testing::LimitAddressSpaceGrowth(room);
    GuardTheStart();
    if (up) MarkTheProgramUp();
    work();
    return std::string("went on");
  });
  close(errorFile);
  std::ifstream written(errors);
  said.errors.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
  std::remove(errors);
  return said;
}

TEST(ProgramStart, ShortOfMemoryEndsTheStartSayingSoAndOnceUpIsReported) {
  for (const Case& each : kCases) {
    if (each.seesFailures && !FailedAllocationsSeen()) continue;
    const auto [report, said] = RunGuarded(each.work, each.room, each.up);
    if (each.outcome == Case::kCrashes) {
      EXPECT_EQ(report, " (the child died of signal " + std::to_string(SIGSEGV) + ")") << each.what;
    } else if (each.outcome == Case::kEndsShortOfMemory) {
      // Ended with a failure status, not by a signal, before the work went on.
      EXPECT_EQ(report, " (the child failed with status 1)") << each.what;
      EXPECT_EQ(said, "tessel: memory ran short; the program cannot go on and ends\n") << each.what;
    } else {
      EXPECT_EQ(report, "went on") << each.what;
      EXPECT_EQ(said.find("memory ran short"), std::string::npos) << each.what << ": " << said;
    }
  }
}

// Qt's default category: what it says through qWarning and qCritical.
constexpr char kAWarning[] = "a warning of Qt's";
constexpr char kACritical[] = "a critical word of Qt's";
// And a category of its own.
constexpr char kAQpaWarning[] = "a warning of a category of Qt's";

void SayOneOfEach() {
  static const QLoggingCategory qpa("qt.qpa.test");
  qWarning("%s", kAWarning);
  qCritical("%s", kACritical);
  qCWarning(qpa, "%s", kAQpaWarning);
}

// The user's logging rules decide what is shown, as in any Qt program: the start guard's
// own hearing of Qt's words neither shows what they hide nor hides what they show.
TEST(ProgramStart, TheUsersLoggingRulesStillDecideWhatIsShown) {
  struct Rule {
    const char* rules;  // empty: none
    bool warningShown, criticalShown, qpaWarningShown;
  };
  const Rule kRules[] = {
      {"", true, true, true},
      {"*.warning=false", false, true, false},
      {"default.warning=false", false, true, true},
      {"*.critical=false", true, false, true},
      {"qt.qpa.*=false", true, true, false},
  };
  for (const Rule& rule : kRules) {
    SCOPED_TRACE(rule.rules);
    const Said said = RunGuarded([&] {
      if (*rule.rules != '\0') QLoggingCategory::setFilterRules(QString::fromLatin1(rule.rules));
      SayOneOfEach();
    });
    EXPECT_EQ(said.report, "went on");
    EXPECT_EQ(said.errors.find(kAWarning) != std::string::npos, rule.warningShown) << said.errors;
    EXPECT_EQ(said.errors.find(kACritical) != std::string::npos, rule.criticalShown) << said.errors;
    EXPECT_EQ(said.errors.find(kAQpaWarning) != std::string::npos, rule.qpaWarningShown) << said.errors;
  }
}

// Qt says it caught an exception in one of its loops as the exception leaves it: the
// program ends there as want of memory, whether or not an allocation was seen to fail,
// and whatever the user's rules hide of Qt's warnings.
TEST(ProgramStart, AnExceptionThroughALoopOfQtsEndsTheProgramWhateverTheRulesHide) {
  for (const char* rules : {"", "*.warning=false", "default.warning=false"}) {
    SCOPED_TRACE(rules);
    const Said said = RunGuarded([&] {
      if (*rules != '\0') QLoggingCategory::setFilterRules(QString::fromLatin1(rules));
      // As Qt's loop says it, its frame let go of as the failure passes through it.
      struct LoopOfQts {
        ~LoopOfQts() { qWarning("Qt has caught an exception thrown from an event handler. Throwing"); }
      };
      try {
        const LoopOfQts loop;
        throw std::bad_alloc();
      } catch (const std::bad_alloc&) {
      }
    });
    EXPECT_EQ(said.report, " (the child failed with status 1)");
    EXPECT_EQ(said.errors.rfind("tessel: memory ran short; the program cannot go on and ends\n"),
              said.errors.size() - std::strlen("tessel: memory ran short; the program cannot go on and ends\n"))
        << said.errors;
    // Said and gone on, nothing unwinding: nothing ends.
    const Said calm = RunGuarded([&] {
      if (*rules != '\0') QLoggingCategory::setFilterRules(QString::fromLatin1(rules));
      qWarning("Qt has caught an exception thrown from an event handler. Throwing");
    });
    EXPECT_EQ(calm.report, "went on") << calm.errors;
  }
}

}  // namespace
}  // namespace tessel
