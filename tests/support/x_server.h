#pragma once
// A private X server for the tests that need a real one: Xvfb on a display nobody
// uses, and, when asked for, a window manager (Openbox) running on it.

#include <QProcess>
#include <QSize>
#include <string>

namespace tessel::testing {

// Stops a helper process the test started: asked to end, and killed if it does not.
void StopProcess(QProcess& process);

class PrivateXServer {
 public:
  PrivateXServer() = default;
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  // Stops the window manager, then the server.
  ~PrivateXServer();

  // Starts the server with one screen of `size` (1280 x 1024 unless given), `depth`
  // bits deep and, with withWindowManager, the window manager, returning once it
  // manages the screen. With memoryMb, the server may have no more address space than
  // that, as on a machine short of memory. Empty when all went well, else what failed.
  std::string Start(bool withWindowManager, int memoryMb = 0, int depth = 24, QSize size = QSize(1280, 1024));
  // The display's name, as DISPLAY takes it (":N").
  const std::string& Display() const { return display_; }
  // The server's process, which a test may stop and let go on as a busy server stalls.
  qint64 ServerProcess() const { return server_.processId(); }
  // The window manager's process; 0 without one.
  qint64 WindowManagerProcess() const { return windowManager_.processId(); }

 private:
  QProcess server_;
  QProcess windowManager_;
  std::string display_;
};

}  // namespace tessel::testing
