// Typing into a text field: the time from each key's press, sent to the X server
// through XTEST, to the change of the field's text it makes. A field in a box of the
// platform's (platform_field) is timed against a plain Qt program's line edit
// (plain_qt_field), the baseline, both typed the same keys in turn on one private X
// server: with Openbox or with no window manager; through a private ibus daemon (its
// plain engine), which both programs' input method hands the keys to, or with none;
// at a person's pace (each press 60 to 120 ms after the one before, let go of in
// between) or at XTest speed (words of ten keys, each pressed and let go of as fast as
// the server takes them).
// Each field is typed 300 keys, 50 a launch, the launches alternating so that both
// feel the same load. For each field the counters give the median, the 90th
// percentile and the slowest key, in ms, the keys slower than 50 ms, and the
// processor time the program used from its first key to its last, per key; `ratio` is
// the platform field's median over Qt's, `ratio_p90` the same for the 90th
// percentiles. The time shown is the platform field's median. All eight cases take
// about ten minutes; --benchmark_filter=input_method:1 picks those through ibus.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/x_server.h"
#include "window_manager/input_method.h"
#include "window_manager/key_typist.h"

namespace tessel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kLaunches = 6;
constexpr int kKeysALaunch = 50;
constexpr int kWordLength = 10;
constexpr double kSlowMs = 50;

// Key codes of the X server's US keyboard: the letters a to z, x, Return.
constexpr std::array<std::uint8_t, 26> kLetterCodes = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                                       57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};
constexpr std::uint8_t kXCode = 53;
constexpr std::uint8_t kReturnCode = 36;

enum class Pace { kPerson, kXTest };

// Types the launch's letters, a to z over and over, and returns when each was pressed.
// The same launch number types at the same moments.
std::vector<Clock::time_point> TypeLetters(testing::KeyTypist& typist, Pace pace, int launch) {
  std::mt19937 random(static_cast<unsigned>(launch));
  std::uniform_int_distribution<int> gapMs(60, 120);
  std::vector<Clock::time_point> pressed;
  Clock::time_point next = Clock::now();
  for (int i = 0; i < kKeysALaunch; ++i) {
    const std::uint8_t code = kLetterCodes[std::size_t(i) % kLetterCodes.size()];
    if (pace == Pace::kXTest) {
      if (i > 0 && i % kWordLength == 0) std::this_thread::sleep_for(300ms);
      pressed.push_back(Clock::now());
      typist.Press(code);
      typist.Release(code);
      typist.Sync();
      continue;
    }
    std::this_thread::sleep_until(next);
    pressed.push_back(Clock::now());
    typist.Press(code);
    typist.Sync();
    const auto gap = std::chrono::milliseconds(gapMs(random));
    std::this_thread::sleep_until(pressed.back() + gap * 2 / 5);
    typist.Release(code);
    typist.Sync();
    next = pressed.back() + gap;
  }
  return pressed;
}

// What a field program told: when its text reached each length, the length it told
// last, and once it ended its processor time and text.
struct FieldReport {
  std::map<std::size_t, Clock::time_point> reached;
  std::size_t length = 0;
  double processorMs = 0;
  std::string text;
  bool ended = false;

  // Reads the lines told so far; a line not yet ended is left for later.
  void Read(const std::string& output) {
    for (std::size_t at = 0, end = output.find('\n'); end != std::string::npos;
         at = end + 1, end = output.find('\n', at)) {
      const std::string line = output.substr(at, end - at);
      if (line.starts_with("cpu ")) {
        processorMs = std::stod(line.substr(4));
      } else if (line.starts_with("text ")) {
        text = line.substr(5);
        ended = true;
      } else {
        long long ns = 0;
        std::istringstream(line) >> ns >> length;
        reached.try_emplace(length, Clock::time_point(std::chrono::nanoseconds(ns)));
      }
    }
  }
};

// What one field took, over all its launches.
struct FieldTimes {
  // From each letter's press to the change it made, in ms.
  std::vector<double> keys;
  double processorMs = 0;
};

// A field program while it runs; ended however its launch ends.
class FieldProgram {
 public:
  FieldProgram(const QString& program, const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(program, {});
  }
  ~FieldProgram() { testing::StopProcess(process_); }
  FieldProgram(const FieldProgram&) = delete;
  FieldProgram& operator=(const FieldProgram&) = delete;

  QProcess& Process() { return process_; }
  // Reads what it has told for a while, or until it tells a line.
  void Read(std::chrono::milliseconds limit, bool untilALine) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
      process_.waitForReadyRead(50);
      output_ += process_.readAllStandardOutput().toStdString();
      if (untilALine && output_.find('\n') != std::string::npos) return;
    }
  }
  FieldReport Report() {
    output_ += process_.readAllStandardOutput().toStdString();
    FieldReport report;
    report.Read(output_);
    return report;
  }

 private:
  QProcess process_;
  std::string output_;
};

// One launch of the field program: once it shows a key (its window has the keyboard,
// its input method is there), the launch's letters, then Return. Adds what it took
// to `times`; empty when all went well, else what failed.
std::string TypeIntoField(testing::KeyTypist& typist, const QString& program, const QProcessEnvironment& environment,
                          Pace pace, int launch, FieldTimes& times) {
  const std::string name = QFileInfo(program).fileName().toStdString();
  FieldProgram field(program, environment);
  if (!field.Process().waitForStarted(10000)) return "could not start " + name;
  // An x every 300 ms until the field shows one, then a while for those on their way.
  for (int tries = 0; tries < 50 && field.Report().length == 0; ++tries) {
    typist.Chord({kXCode});
    field.Read(300ms, true);
  }
  field.Read(500ms, false);
  const std::size_t warmUp = field.Report().length;
  if (warmUp == 0) return name + " never showed a key";
  const std::vector<Clock::time_point> pressed = TypeLetters(typist, pace, launch);
  typist.Chord({kReturnCode});
  if (!field.Process().waitForFinished(20000)) return name + " did not end at Return";
  const FieldReport report = field.Report();
  std::string typed(warmUp, 'x');
  for (int i = 0; i < kKeysALaunch; ++i) typed += char('a' + i % 26);
  if (!report.ended || report.text != typed) return name + " showed " + report.text;
  for (std::size_t i = 0; i < pressed.size(); ++i) {
    const auto shown = report.reached.lower_bound(warmUp + i + 1);
    times.keys.push_back(std::chrono::duration<double, std::milli>(shown->second - pressed[i]).count());
  }
  times.processorMs += report.processorMs;
  return {};
}

// The value below which that fraction of the times lie (nearest rank).
double Percentile(std::vector<double> times, double fraction) {
  std::ranges::sort(times);
  const auto rank = std::size_t(std::max(0.0, fraction * double(times.size()) - 1e-9));
  return times[std::min(rank, times.size() - 1)];
}

void Report(benchmark::State& state, const std::string& name, const FieldTimes& times) {
  if (times.keys.empty()) return;
  state.counters[name + "_median_ms"] = Percentile(times.keys, 0.5);
  state.counters[name + "_p90_ms"] = Percentile(times.keys, 0.9);
  state.counters[name + "_over_50ms"] = double(std::ranges::count_if(times.keys, [](double t) { return t > kSlowMs; }));
  state.counters[name + "_slowest_ms"] = *std::ranges::max_element(times.keys);
  state.counters[name + "_cpu_ms_per_key"] = times.processorMs / double(times.keys.size());
}

void BM_KeyToText(benchmark::State& state) {
  const bool windowManager = state.range(0) != 0;
  const bool inputMethod = state.range(1) != 0;
  const Pace pace = state.range(2) != 0 ? Pace::kXTest : Pace::kPerson;
  testing::PrivateXServer server;
  if (const std::string failed = server.Start(windowManager); !failed.empty())
    return state.SkipWithError(failed.c_str());
  qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
  testing::KeyTypist typist;
  if (!typist.Ready()) return state.SkipWithError("the X server has no XTEST");
  // Puts the daemon's address and QT_IM_MODULE in this process's environment, which
  // the field programs inherit.
  testing::PrivateInputMethod daemon;
  if (inputMethod) {
    if (const std::string failed = daemon.Start(server.Display()); !failed.empty())
      return state.SkipWithError(failed.c_str());
    if (!testing::MakeTheDaemonsEngine(testing::PlainEngine()))
      return state.SkipWithError("the ibus daemon took no engine");
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "xcb");
  if (!inputMethod) environment.remove("QT_IM_MODULE");
  const QString folder = QCoreApplication::applicationDirPath();
  FieldTimes platform, qt;
  for (auto _ : state) {
    for (int launch = 0; launch < kLaunches; ++launch) {
      std::string failed;
      const auto type = [&](const char* program, FieldTimes& times) {
        if (failed.empty()) failed = TypeIntoField(typist, folder + "/" + program, environment, pace, launch, times);
      };
      if (launch % 2 == 0) {
        type("platform_field", platform);
        type("plain_qt_field", qt);
      } else {
        type("plain_qt_field", qt);
        type("platform_field", platform);
      }
      if (!failed.empty()) return state.SkipWithError(failed.c_str());
    }
    state.SetIterationTime(Percentile(platform.keys, 0.5) / 1e3);
  }
  Report(state, "platform", platform);
  Report(state, "qt", qt);
  state.counters["ratio"] = Percentile(platform.keys, 0.5) / Percentile(qt.keys, 0.5);
  state.counters["ratio_p90"] = Percentile(platform.keys, 0.9) / Percentile(qt.keys, 0.9);
}
BENCHMARK(BM_KeyToText)
    ->ArgNames({"window_manager", "input_method", "xtest_speed"})
    ->ArgsProduct({{1, 0}, {1, 0}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel::bench

int main(int argc, char** argv) {
  // The private servers are helper processes, which Qt starts and ends.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
