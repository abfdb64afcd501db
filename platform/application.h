#pragma once

#include <functional>
#include <memory>

#include "platform/object.h"

namespace tessel {

class ApplicationImpl;

// The application object: it starts the windowing system and runs the loop that
// delivers every window, control and timer event, all on the one thread.
class Application : public Object {
 public:
  // Makes the Qt application from the command line, or takes on the one that
  // already exists (test programs make their own). argv must outlive the object.
  Application(int argc, char** argv);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the loop until Quit, or until the last window closes; returns the exit
  // code. Open is raised once, as soon as the loop runs.
  int Run();
  void Quit(int exitCode = 0);

  std::function<void()> Open;
  virtual void Event_Open();

 private:
  std::unique_ptr<ApplicationImpl> impl_;
};

}  // namespace tessel
