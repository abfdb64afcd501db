/*
 * Starts Xvfb, with or without Openbox, on a free display as child processes, and stops them
 * again. Start reads Xvfb's standard output for the display number it picks, then starts Openbox
 * with that display and waits for the line its startup command prints. LineWhere reads both
 * outputs line by line against a deadline. The destructor stops the window manager before the
 * server.
 */
#include "support/x_server.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>

namespace tessel::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Reads the process's output until one of its lines passes the check or the time
// runs out; that line, else empty.
template <class Check>
std::string LineWhere(QProcess& process, std::chrono::milliseconds limit, Check check) {
  // Keeps a partial line across reads until its newline arrives.
  std::string pending;
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    // Returns after at most 200 ms even with nothing to read, so the deadline is checked again.
    process.waitForReadyRead(200);
    pending += process.readAllStandardOutput().toStdString();
    for (auto newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
      std::string line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      if (check(line)) return line;
    }
  }
  return {};
}

}  // namespace

void StopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  // Gives the process 5 seconds to end after the terminate request, then kills it and waits up to
  // 5 seconds more.
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

PrivateXServer::~PrivateXServer() {
  StopProcess(windowManager_);
  StopProcess(server_);
}

std::string PrivateXServer::Start(bool withWindowManager, int memoryMb, int depth, QSize size) {
  // -displayfd picks a display nobody uses and writes its number to the descriptor.
  const QStringList server = {"Xvfb",      "-displayfd",
                              "1",         "-screen",
                              "0",         QString("%1x%2x%3").arg(size.width()).arg(size.height()).arg(depth),
                              "-nolisten", "tcp"};
  if (memoryMb > 0)
    server_.start("prlimit", QStringList{QString("--as=%1").arg(qint64(memoryMb) << 20)} + server);
  else
    server_.start(server.front(), server.mid(1));
  if (!server_.waitForStarted(10000)) return "Xvfb did not start (scripts/install-deps.sh installs it)";
  // With -displayfd 1 the number is written to standard output, so the first non-empty line is it.
  const std::string number = LineWhere(server_, 20s, [](const std::string& line) { return !line.empty(); });
  if (number.empty()) return "Xvfb gave no display";
  display_ = ":" + number;
  if (!withWindowManager) return {};

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(display_));
  windowManager_.setProcessEnvironment(env);
  // Keeps Openbox's error output apart, so only standard output, where the echo writes, is read.
  windowManager_.setProcessChannelMode(QProcess::SeparateChannels);
  // The start-up command runs once the window manager has taken the screen.
  windowManager_.start("openbox", {"--sm-disable", "--startup", "echo managing"});
  if (!windowManager_.waitForStarted(10000)) return "openbox did not start (scripts/install-deps.sh installs it)";
  // Empty means no "managing" line came within 20 seconds.
  if (LineWhere(windowManager_, 20s, [](const std::string& line) { return line == "managing"; }).empty())
    return "openbox did not take the screen";
  return {};
}

}  // namespace tessel::testing
