// Under a cap on its address space with room left, the program is only ever ended by
// what ran short: time alone never ends its start (one the X server stalls comes up
// once the server answers again), and a crash is a crash, its signal, however close to
// the cap.
//
// Usage: test_start_under_a_cap <tessel program> [--window-manager]
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "e2e/program_run.h"
#include "support/program_tests_main.h"
#include "support/x_server.h"

namespace {

using tessel::testing::AddressSpace;
using tessel::testing::Xdotool;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string gProgram;
qint64 gServer = 0;

// How long a start may take to show its window on a busy machine, and to end once
// asked.
constexpr auto kShowWithin = 60s;
constexpr auto kEndWithin = 40s;

// A run of the program: started (capped at cap bytes, 0 for none, with no core file),
// `starting` asked about every millisecond with its process until it answers false,
// then its document window waited for; once that shows, `shown` is asked (no `shown`:
// the program is asked to quit, Control+Q and Return for any box, again and again),
// and the end waited for.
struct ProgramRun : tessel::testing::RunEnd {
  bool shown = false;
  std::int64_t held = 0;  // address space once up, the most in 2 s after the window shows

  std::string Described() const {
    std::string out = shown ? "showed its window, then " : "";
    out += !ended    ? "did not end"
           : crashed ? "died of signal " + std::to_string(status)
                     : "ended with status " + std::to_string(status);
    return out + "; error output:\n" + errors;
  }
};

ProgramRun Ran(std::int64_t cap, std::chrono::seconds within, const std::function<bool(qint64)>& starting = {},
               const std::function<void(qint64)>& shown = {}) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  // Its own data folder: what an end leaves for the next start stays with the test.
  static const QTemporaryDir data;
  env.insert("XDG_DATA_HOME", data.path());
  program.setProcessEnvironment(env);
  QStringList limits = {"--core=0"};
  if (cap > 0) limits << QString("--as=%1").arg(cap);
  // prlimit runs the program in its own place: the same process.
  program.start("prlimit", limits << QString::fromStdString(gProgram));
  ProgramRun run;
  if (!program.waitForStarted(10000)) return run;
  const qint64 pid = program.processId();
  for (bool watching = bool(starting); watching && program.state() == QProcess::Running;)
    watching = starting(pid) && !program.waitForFinished(1);
  for (auto end = Clock::now() + within; Clock::now() < end && !program.waitForFinished(200);) {
    if (!run.shown) {
      const std::string window =
          Xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Tessel"});
      if (window.empty()) continue;
      run.shown = true;
      // What it holds grows for a while after the window shows: the most of 2 s.
      for (int sample = 0; sample < 20 && !program.waitForFinished(100); ++sample)
        run.held = std::max(run.held, AddressSpace(pid));
      Xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
      end = Clock::now() + kEndWithin;
      if (shown) shown(pid);
    } else if (!shown) {
      Xdotool({"key", "ctrl+q"});
      if (program.waitForFinished(1000)) break;
      Xdotool({"key", "Return"});
    }
  }
  tessel::testing::ReadTheEnd(program, run);
  return run;
}

// The address space the program holds once up, as an uncapped start measures it.
std::int64_t HeldOnceUp() {
  const ProgramRun uncapped = Ran(0, kShowWithin);
  if (!(uncapped.shown && uncapped.ended && !uncapped.crashed && uncapped.status == 0))
    ADD_FAILURE() << "uncapped: " << uncapped.Described();
  return uncapped.held;
}

// The room the program keeps in reserve under a cap, besides what it holds uncapped.
constexpr std::int64_t kReserve = std::int64_t(48) << 20;

// An address sanitizer reserves terabytes for its shadow: no cap near that says much.
constexpr std::int64_t kMostHeld = std::int64_t(64) << 30;

// Capped 6 MB above what it holds once settled with its reserve (a loaded machine's start
// may reach that close to it before its window shows), the program is stalled by its X
// server for 25 s (stopped, as a busy or swapping server stalls) once its start is
// within 30 MB of the cap, about where the splash shows: it comes up after the stall and
// quits when asked.
TEST(StartUnderACap, AStartWithRoomComesUpHoweverLongTheServerStalls) {
  const std::int64_t held = HeldOnceUp();
  ASSERT_GT(held, 0);
  if (held > kMostHeld) GTEST_SKIP() << "the program holds " << (held >> 30) << " GB";
  // Under a cap the program keeps a reserve besides what it holds uncapped.
  const std::int64_t cap = held + kReserve + (std::int64_t(6) << 20);
  const std::int64_t nearTheCap = cap - (std::int64_t(30) << 20);
  constexpr auto kStall = 25s;
  std::int64_t heldAtTheStall = 0;
  const ProgramRun run = Ran(cap, kShowWithin + kStall, [&](qint64 pid) {
    heldAtTheStall = AddressSpace(pid);
    if (heldAtTheStall < nearTheCap) return true;
    kill(pid_t(gServer), SIGSTOP);
    std::this_thread::sleep_for(kStall);
    kill(pid_t(gServer), SIGCONT);
    return false;
  });
  std::printf("held %lld MB once up; stalled at %lld MB, capped at %lld MB\n", (long long)(held >> 20),
              (long long)(heldAtTheStall >> 20), (long long)(cap >> 20));
  ASSERT_GE(heldAtTheStall, nearTheCap) << "never stalled: " << run.Described();
  EXPECT_TRUE(run.shown && run.ended && !run.crashed && run.status == 0)
      << "stalled at " << (heldAtTheStall >> 20) << " MB, capped at " << (cap >> 20) << " MB: " << run.Described();
}

// Up under a cap 8 MB above what it holds, the program sent SIGSEGV dies of it.
TEST(StartUnderACap, ACrashNearTheCapDiesOfItsSignal) {
  const std::int64_t held = HeldOnceUp();
  ASSERT_GT(held, 0);
  if (held > kMostHeld) GTEST_SKIP() << "the program holds " << (held >> 30) << " GB";
  const ProgramRun run =
      Ran(held + kReserve + (std::int64_t(8) << 20), kShowWithin, {}, [](qint64 pid) { kill(pid_t(pid), SIGSEGV); });
  ASSERT_TRUE(run.shown) << run.Described();
  EXPECT_TRUE(run.ended && run.crashed && run.status == SIGSEGV) << run.Described();
  EXPECT_EQ(run.errors.find("memory ran short"), std::string::npos) << run.Described();
}

}  // namespace

int main(int argc, char** argv) {
  return tessel::testing::RunProgramTests(
      argc, argv, [](const std::string& program, const tessel::testing::PrivateXServer& server) {
        gProgram = program;
        gServer = server.ServerProcess();
      });
}
