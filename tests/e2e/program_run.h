#pragma once
// What the tests that start the built program under a cap read of a run: the address
// space it holds, what xdotool answers (and the keys it types), and how the run ended.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace tessel::testing {

// The environment a test starts the program in: the xcb platform, and a runtime and a
// data folder of the test's own under folder (made here), so that nothing the program
// leaves behind (the notes an end for want of memory leaves for the next start) reaches
// another test or the user.
inline QProcessEnvironment ProgramEnvironment(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "runtime");
  std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((folder / "runtime").string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString((folder / "data").string()));
  return env;
}

// The address space the process holds, in bytes (VmSize); 0 once it has ended.
inline std::int64_t AddressSpace(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmSize:")) return std::stoll(line.substr(7)) << 10;
  return 0;
}

// The processor time the process has had so far, all its threads together, in clock
// ticks: the same on two reads when it did no work between them.
inline std::int64_t ProcessorTime(qint64 pid) {
  std::int64_t ticks = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // After the name in parentheses: the state first, the user and system times 12th
    // and 13th.
    const auto name = line.rfind(')');
    if (name == std::string::npos) continue;
    std::istringstream fields(line.substr(name + 1));
    std::string field;
    for (int i = 1; i <= 13 && fields >> field; ++i)
      if (i >= 12) ticks += std::stoll(field);
  }
  return ticks;
}

// Runs xdotool; the first line it printed.
inline std::string Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start("xdotool", arguments);
  xdotool.waitForFinished(10000);
  const QByteArray out = xdotool.readAllStandardOutput();
  return out.left(out.indexOf('\n')).toStdString();
}

// Types the keys ("ctrl+q") into the window that has the keyboard.
inline void Key(const QString& keys) { Xdotool({"key", "--clearmodifiers", keys}); }

// The window that has the keyboard.
inline std::string Focused() { return Xdotool({"getwindowfocus"}); }

// The program's Save dialog, while it shows.
inline std::string SaveDialog() { return Xdotool({"search", "--onlyvisible", "--name", "^Save Picture$"}); }

// Whether the program's Save dialog shows.
inline bool SaveDialogShown() { return !SaveDialog().empty(); }

// Types the path into the Save dialog just shown and confirms it, once the dialog has
// the keyboard: keys typed before would reach the document window, as its commands.
inline void AnswerTheSaveDialog(const std::filesystem::path& path) {
  using namespace std::chrono_literals;
  for (const auto end = std::chrono::steady_clock::now() + 120s; std::chrono::steady_clock::now() < end;) {
    const std::string dialog = SaveDialog();
    if (!dialog.empty() && Focused() == dialog) break;
    std::this_thread::sleep_for(200ms);
  }
  std::this_thread::sleep_for(500ms);
  Key("ctrl+a");
  Xdotool({"type", "--delay", "10", QString::fromStdString(path.string())});
  Key("Return");
}

// Whether the Save dialog has gone with the file written.
inline bool SavedTo(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::file_size(path, error) > 0 && !SaveDialogShown();
}

// How a run ended: by itself (with its status, or the signal that ended it), or killed
// once its time was up; and what it wrote on its error output.
struct RunEnd {
  bool ended = false;
  bool crashed = false;  // ended by a signal
  int status = 0;        // the exit status, or the signal
  std::string errors;
};

// Reads how the program ended, killing it if it is still running.
inline void ReadTheEnd(QProcess& program, RunEnd& end) {
  end.ended = program.state() == QProcess::NotRunning;
  if (end.ended) {
    end.crashed = program.exitStatus() == QProcess::CrashExit;
    end.status = program.exitCode();
  } else {
    program.kill();
    program.waitForFinished(10000);
  }
  end.errors = program.readAllStandardError().toStdString();
}

}  // namespace tessel::testing
