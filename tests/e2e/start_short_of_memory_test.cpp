// The program started with its address space capped, as on a machine short of memory:
// every start either shows the document window and quits when asked, or ends soon with
// a failure status, no signal, and a line on the error output saying memory ran short.
// Never a hang, never a crash, never a box shown over what a failed allocation left
// behind.
//
// The caps are taken from what the program holds once it is up, measured on this
// machine, so that they fall among the steps of its start wherever its libraries and
// Qt's put them: below what it holds, each cap is met somewhere in its start.
//
// Usage: test_start_short_of_memory <tessel program> [--window-manager]
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "support/x_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string gProgram;
std::string gDisplay;

// How long a start short of memory may take to end, on a busy machine too.
constexpr auto kEndWithin = 40s;
// How long an uncapped start may take to show its window.
constexpr auto kShowWithin = 60s;

// The program's document window, once shown (mapped, with its title).
std::string ShownWindow(qint64 pid) {
  QProcess search;
  search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Tessel"});
  search.waitForFinished(10000);
  const QByteArray found = search.readAllStandardOutput();
  return found.left(found.indexOf('\n')).toStdString();
}

void Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start("xdotool", arguments);
  xdotool.waitForFinished(10000);
}

// The address space the process holds, in bytes (VmSize).
std::int64_t AddressSpace(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) << 10;
  return 0;
}

struct Start {
  bool shown = false;
  bool ended = false;    // after its window was shown too, once asked to quit
  bool crashed = false;  // ended by a signal
  int status = 0;
  std::int64_t held = 0;  // address space once shown
  std::string errors;
};

std::string Described(const Start& start) {
  std::ostringstream out;
  if (start.shown) out << "showed its window, then ";
  if (!start.ended)
    out << (start.shown ? "did not end once asked to quit" : "neither showed its window nor ended");
  else if (start.crashed)
    out << "ended by a signal";
  else
    out << "ended with status " << start.status;
  out << "; error output:\n" << start.errors;
  return out.str();
}

// Starts the program with its address space capped at cap bytes (none at 0); waits
// for its window or its end. Once its window shows, asks it to quit (Control+Q, then
// Return for any box over it, again and again), and waits again. Ends it if it is still running.
Start Started(std::int64_t cap, std::chrono::seconds within) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  program.setProcessEnvironment(env);
  // prlimit sets the cap and runs the program in its own place: the same process.
  if (cap > 0)
    program.start("prlimit", {QString("--as=%1").arg(cap), QString::fromStdString(gProgram)});
  else
    program.start(QString::fromStdString(gProgram), {});
  Start start;
  if (!program.waitForStarted(10000)) {
    start.ended = true;
    start.status = -1;
    start.errors = "could not be started";
    return start;
  }
  auto end = Clock::now() + within;
  while (Clock::now() < end) {
    if (program.waitForFinished(200)) break;
    if (start.shown) {
      Xdotool({"key", "ctrl+q"});
      if (program.waitForFinished(1000)) break;
      Xdotool({"key", "Return"});
    } else if (const std::string window = ShownWindow(program.processId()); !window.empty()) {
      start.shown = true;
      start.held = AddressSpace(program.processId());
      Xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
      end = Clock::now() + kEndWithin;
    }
  }
  start.ended = program.state() == QProcess::NotRunning;
  if (start.ended) {
    start.crashed = program.exitStatus() == QProcess::CrashExit;
    start.status = program.exitCode();
  } else {
    program.kill();
    program.waitForFinished(10000);
  }
  start.errors = program.readAllStandardError().toStdString();
  return start;
}

TEST(StartShortOfMemory, ShowsTheWindowOrEndsSayingMemoryRanShort) {
  const Start uncapped = Started(0, kShowWithin);
  ASSERT_TRUE(uncapped.shown && uncapped.ended && !uncapped.crashed && uncapped.status == 0) << Described(uncapped);
  ASSERT_GT(uncapped.held, 0);
  // An address sanitizer reserves terabytes for its shadow: no cap of a share of that
  // meets the start.
  if (uncapped.held > (std::int64_t(64) << 30)) GTEST_SKIP() << "the program holds " << (uncapped.held >> 30) << " GB";
  // From a little above half of what the program holds, where its libraries are in and
  // its own start is met, to just below all of it.
  int endedShort = 0;
  for (const double share : {0.55, 0.65, 0.75, 0.85, 0.95}) {
    const auto cap = static_cast<std::int64_t>(double(uncapped.held) * share);
    const Start start = Started(cap, kEndWithin);
    const std::string shown = "capped at " + std::to_string(cap >> 20) + " MB (" + std::to_string(int(share * 100)) +
                              "% of " + std::to_string(uncapped.held >> 20) + " MB held): " + Described(start);
    std::printf("%s\n", shown.substr(0, shown.find(';')).c_str());
    ASSERT_TRUE(start.ended) << shown;
    EXPECT_FALSE(start.crashed) << shown;
    if (start.shown && start.status == 0) continue;
    EXPECT_NE(start.status, 0) << shown;
    EXPECT_NE(start.errors.find("memory ran short"), std::string::npos) << shown;
    // Its window may have been mapped before the start ran short.
    ++endedShort;
  }
  // The caps are to meet the program short somewhere: one at least that it ends at.
  EXPECT_GT(endedShort, 0) << "every capped start showed its window and quit";
}

}  // namespace

// Starts a private X server, then the test.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2 || (argc > 2 && std::string(argv[2]) != "--window-manager")) {
    std::fprintf(stderr, "usage: %s <tessel program> [--window-manager]\n", argv[0]);
    return 2;
  }
  gProgram = std::filesystem::absolute(argv[1]).string();
  QCoreApplication app(argc, argv);
  tessel::testing::PrivateXServer server;
  if (const std::string failed = server.Start(argc > 2); !failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  gDisplay = server.Display();
  qputenv("DISPLAY", QByteArray::fromStdString(gDisplay));  // for xdotool
  return RUN_ALL_TESTS();
}
