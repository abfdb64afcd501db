#pragma once
// Inside platform/ only (and the test programs' entry point): the Qt application the
// program runs on, through which every event reaches the program.

#include <QApplication>

#include "platform/internal/window_buffers.h"

namespace tessel {

// Delivers each event as Qt does, refusing for want of memory (want_of_memory.h) the
// work an event starts: a failed allocation is reported and goes no further, so it
// never unwinds through Qt's loop. Any other exception goes on as before. A paint of a
// window Qt has no buffer for is not delivered (window_buffers.h). While it lives, the
// display is watched (program_loops.h).
class ProgramQtApplication final : public QApplication {
 public:
  // argc must outlive the object, as Qt's own.
  ProgramQtApplication(int& argc, char** argv);
  ~ProgramQtApplication() override;
  ProgramQtApplication(const ProgramQtApplication&) = delete;
  ProgramQtApplication& operator=(const ProgramQtApplication&) = delete;
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  LostWindowBuffers lostBuffers_;
};

}  // namespace tessel
