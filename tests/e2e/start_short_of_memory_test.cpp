// The program started with its address space capped, as on a machine short of memory:
// every start either ends soon, before its window is drawn, with a failure status, no
// signal, and a line on the error output saying memory ran short; or shows the document
// window drawn and then does what a user first asks of it: a new picture (made or
// refused with a box), Edit > Blur (done or refused), and Save As, which writes the
// file with the program still running, however short the memory. Never a hang, never a
// crash, never a window left blank, never an end the user did not ask for.
//
// The caps are taken from what the program holds once it is up, measured on this
// machine, so that they fall among the steps of its start wherever its libraries and
// Qt's put them: below what it holds, each cap is met somewhere in its start.
//
// And with another allocator in front of the C library's (jemalloc, tcmalloc, the C
// library's own checking one), the program does the same as with none.
//
// Usage: test_start_short_of_memory <tessel program> [--window-manager] [--screen=WxH]
#include <gtest/gtest.h>

#include <unistd.h>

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

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "e2e/program_run.h"
#include "e2e/screen_search.h"
#include "support/x_server.h"

namespace {

using tessel::testing::AddressSpace;
using tessel::testing::AnswerTheSaveDialog;
using tessel::testing::Drawn;
using tessel::testing::Focused;
using tessel::testing::Key;
using tessel::testing::SaveDialogShown;
using tessel::testing::SavedTo;
using tessel::testing::Xdotool;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string gProgram;
std::string gDisplay;
std::filesystem::path gFolder;

// How long a start short of memory may take to end, on a busy machine too.
constexpr auto kEndWithin = 40s;
// How long an uncapped start may take to show its window.
constexpr auto kShowWithin = 60s;
// How long a window, a box or a dialog may take to come or go, on a busy machine too.
constexpr auto kAnswerWithin = 20s;

// The program's document window, once shown (mapped, with its title).
std::string ShownWindow(qint64 pid) {
  QProcess search;
  search.start("xdotool",
               {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Tessel .* - "});
  search.waitForFinished(10000);
  const QByteArray found = search.readAllStandardOutput();
  return found.left(found.indexOf('\n')).toStdString();
}

// Polls until `done` holds, the program ends or the time runs out; whether it held.
template <typename Done>
bool WaitUntil(QProcess& program, Done done, std::chrono::seconds within = kAnswerWithin) {
  for (const auto end = Clock::now() + within; Clock::now() < end;) {
    if (done()) return true;
    if (program.waitForFinished(200)) return false;
  }
  return done();
}

// Ended after its window was shown too, once asked to quit.
struct Start : tessel::testing::RunEnd {
  bool shown = false;
  bool drawn = false;
  std::int64_t held = 0;  // address space once drawn
  std::string failed;     // the first of the user's actions that did not go as it should
};

std::string Described(const Start& start) {
  std::ostringstream out;
  if (start.shown) out << "showed its window" << (start.drawn ? "" : " blank") << ", then ";
  if (!start.failed.empty()) out << start.failed << ", then ";
  if (!start.ended)
    out << (start.shown ? "did not end once asked to quit" : "neither showed its window nor ended");
  else if (start.crashed)
    out << "ended by a signal";
  else
    out << "ended with status " << start.status;
  out << "; error output:\n" << start.errors;
  return out.str();
}

// Answers a box the program shows over the window (a refusal), if one comes; the
// program must go on.
void AnswerABox(QProcess& program, const std::string& window) {
  if (WaitUntil(
          program, [&] { return Focused() != window; }, 3s)) {
    Key("Return");
    WaitUntil(program, [&] { return Focused() == window; });
  }
}

// What a user first does once the window shows: File > New with its dialog answered,
// Edit > Blur, and Save As to a file named name; says the first that went wrong (empty
// when all went well).
std::string FirstActions(QProcess& program, const std::string& window, const std::string& name) {
  const auto running = [&](const char* step) {
    return program.state() == QProcess::Running ? std::string() : std::string("ended at ") + step;
  };
  // New: its dialog, answered with its defaults; the picture made or refused.
  Key("ctrl+n");
  if (!WaitUntil(program, [&] { return Focused() != window; })) return "showed no New dialog";
  Key("Return");
  AnswerABox(program, window);
  if (std::string ended = running("New"); !ended.empty()) return ended;
  // Edit > Blur: from the menu's first item up past Points, Min and Max.
  Key("alt+e");
  std::this_thread::sleep_for(500ms);
  for (int i = 0; i < 4; ++i) Key("Up");
  Key("Return");
  AnswerABox(program, window);
  if (std::string ended = running("Blur"); !ended.empty()) return ended;
  // Save As, the name typed into the dialog.
  const std::filesystem::path saved = gFolder / (name + ".tsl");
  Key("ctrl+shift+s");
  if (!WaitUntil(program, SaveDialogShown))
    return running("Save As").empty() ? "showed no Save dialog" : running("Save As");
  AnswerTheSaveDialog(saved);
  const auto written = [&] { return SavedTo(saved); };
  if (!WaitUntil(program, written)) return running("the save").empty() ? "did not write the file" : running("the save");
  // Idle a while: nothing ends it by itself.
  program.waitForFinished(2000);
  return running("idle after the save");
}

// What a start is given besides a cap: variables of its environment ("NAME=value"), and
// whether the user's first actions are done uncapped too.
struct Given {
  QStringList environment;
  bool firstActions = false;
  std::string name;  // of the file Save As writes
};

// Starts the program with its address space capped at cap bytes (none at 0); waits
// for its window or its end. Once its window shows, checks that it is drawn, does the
// user's first actions (capped, or asked) and asks it to quit (Control+Q, then No to any
// question about saving, again and again), and waits again. Ends it if it is still
// running.
Start Started(std::int64_t cap, std::chrono::seconds within, const Given& given = {}) {
  QProcess program;
  QProcessEnvironment env = tessel::testing::ProgramEnvironment(gFolder);
  for (const QString& variable : given.environment) env.insert(variable.section('=', 0, 0), variable.section('=', 1));
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(QString::fromStdString(gFolder.string()));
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
      Key("ctrl+q");
      if (program.waitForFinished(1000)) break;
      Key("alt+n");
    } else if (const std::string window = ShownWindow(program.processId()); !window.empty()) {
      start.shown = true;
      Xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
      start.drawn = WaitUntil(program, [&] { return Drawn(window); });
      start.held = AddressSpace(program.processId());
      if ((cap > 0 || given.firstActions) && start.drawn)
        start.failed =
            FirstActions(program, window, given.name.empty() ? "capped-" + std::to_string(cap >> 20) : given.name);
      if (program.state() != QProcess::Running) break;
      Xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
      end = Clock::now() + kEndWithin;
    }
  }
  tessel::testing::ReadTheEnd(program, start);
  return start;
}

TEST(StartShortOfMemory, EndsSayingMemoryRanShortOrComesUpDrawnAndSaves) {
  const Start uncapped = Started(0, kShowWithin);
  ASSERT_TRUE(uncapped.shown && uncapped.drawn && uncapped.ended && !uncapped.crashed && uncapped.status == 0)
      << Described(uncapped);
  ASSERT_GT(uncapped.held, 0);
  // An address sanitizer reserves terabytes for its shadow: no cap of a share of that
  // meets the start.
  if (uncapped.held > (std::int64_t(64) << 30)) GTEST_SKIP() << "the program holds " << (uncapped.held >> 30) << " GB";
  // From a little above half of what the program holds, where its libraries are in and
  // its own start is met, to a quarter above all of it; closest where a start may just
  // come up with little room to spare, which is where memory runs short once it is up.
  int endedShort = 0, cameUp = 0;
  for (const double share : {0.55, 0.65, 0.7, 0.725, 0.75, 0.775, 0.8, 0.85, 0.9, 1.0, 1.1, 1.25}) {
    const auto cap = static_cast<std::int64_t>(double(uncapped.held) * share);
    const Start start = Started(cap, kEndWithin);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%g", share * 100);
    const std::string shown = "capped at " + std::to_string(cap >> 20) + " MB (" + percent + "% of " +
                              std::to_string(uncapped.held >> 20) + " MB held): " + Described(start);
    // With the last line the start said, so that a log tells why each start ended.
    std::string said = start.errors;
    while (!said.empty() && said.back() == '\n') said.pop_back();
    said = said.substr(said.rfind('\n') + 1);
    std::printf("%s%s%s\n", shown.substr(0, shown.find(';')).c_str(), said.empty() ? "" : ": ", said.c_str());
    ASSERT_TRUE(start.ended) << shown;
    EXPECT_FALSE(start.crashed) << shown;
    if (start.shown && start.drawn && start.failed.empty() && start.status == 0) {
      ++cameUp;
      continue;
    }
    // Not come up: it ended of itself before its window was drawn, saying why.
    EXPECT_TRUE(!start.drawn && start.failed.empty()) << shown;
    EXPECT_EQ(start.status, 1) << shown;
    EXPECT_NE(start.errors.find("memory ran short"), std::string::npos) << shown;
    ++endedShort;
  }
  // The caps are to meet the program short somewhere, and to let it come up somewhere.
  EXPECT_GT(endedShort, 0) << "every capped start came up";
  EXPECT_GT(cameUp, 0) << "no capped start came up";
}

// Another allocator in front of the C library's, as users, servers and profilers put
// one: the program starts drawn, makes a picture, blurs it, saves it and quits, as
// with none. Each stands in the system's library folder, where the tests' set-up puts
// it.
TEST(StartShortOfMemory, AnotherAllocatorInFrontChangesNothing) {
  struct InFront {
    const char* what;
    QStringList environment;
  };
  const std::string libraries = "/usr/lib/x86_64-linux-gnu/";
  const InFront allocators[] = {
      {"jemalloc", {QString::fromStdString("LD_PRELOAD=" + libraries + "libjemalloc.so.2")}},
      {"tcmalloc", {QString::fromStdString("LD_PRELOAD=" + libraries + "libtcmalloc_minimal.so.4")}},
      {"the C library's checking allocator",
       {QString::fromStdString("LD_PRELOAD=" + libraries + "libc_malloc_debug.so.0"), "MALLOC_CHECK_=3"}},
  };
  int index = 0;
  for (const InFront& allocator : allocators) {
    const std::string library = allocator.environment.front().section('=', 1).toStdString();
    if (!std::filesystem::exists(library)) {
      ADD_FAILURE() << library << " is not installed (scripts/install-deps.sh installs it)";
      continue;
    }
    const Start start = Started(0, kShowWithin, {allocator.environment, true, "in-front-" + std::to_string(index++)});
    EXPECT_TRUE(start.shown && start.drawn && start.failed.empty() && start.ended && !start.crashed &&
                start.status == 0)
        << allocator.what << ": " << Described(start);
  }
}

}  // namespace

// Starts a private X server, then the test.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool withWindowManager = false;
  QSize screen(1280, 1024);
  bool understood = argc >= 2;
  for (int i = 2; i < argc && understood; ++i) {
    const std::string argument = argv[i];
    int width = 0, height = 0;
    if (argument == "--window-manager")
      withWindowManager = true;
    else if (std::sscanf(argument.c_str(), "--screen=%dx%d", &width, &height) == 2 && width > 0 && height > 0)
      screen = QSize(width, height);
    else
      understood = false;
  }
  if (!understood) {
    std::fprintf(stderr, "usage: %s <tessel program> [--window-manager] [--screen=WxH]\n", argv[0]);
    return 2;
  }
  gProgram = std::filesystem::absolute(argv[1]).string();
  gFolder = std::filesystem::temp_directory_path() / ("tessel-start-short-" + std::to_string(::getpid()));
  std::filesystem::create_directories(gFolder / "runtime");
  std::filesystem::permissions(gFolder / "runtime", std::filesystem::perms::owner_all);
  tessel::testing::PrivateXServer server;
  if (const std::string failed = server.Start(withWindowManager, 0, 24, screen); !failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  gDisplay = server.Display();
  qputenv("DISPLAY", QByteArray::fromStdString(gDisplay));  // for xdotool and the screenshots
  qputenv("QT_QPA_PLATFORM", "xcb");
  int status = 1;
  {
    QGuiApplication app(argc, argv);
    status = RUN_ALL_TESTS();
  }
  std::error_code ignored;
  std::filesystem::remove_all(gFolder, ignored);
  return status;
}
