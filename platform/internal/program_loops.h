#pragma once
// Inside platform/ only: the one door through which the program runs Qt's loops — the
// main loop, a box's or a modal window's, a turn of a yield. Nowhere else does the
// program call exec() or processEvents (the layer check keeps it so). Two things hold
// for every loop run here:
//   - a failure (std::bad_alloc) that comes out of the loop has unwound through Qt's own
//     code outside any event, which the loop's owner does not survive (a dialog let go
//     of on the way still names the loop it ran): the program ends right there as
//     EndShortOfMemory does, before anything of the caller's unwinds; any other
//     exception goes on to the unhandled-exception handler (the main loop's caller).
//     A loop Qt runs itself (a menu's, a box a file dialog asks itself) has no such
//     catch: the start guard ends the program as Qt says an exception leaves it
//     (program_start.h), asking TheProgramRunsTheLoopLeft whose loop it is;
//   - the display is watched: once the connection to it has broken, Qt would end the
//     program with exit(); the program ends first, keeping the changed pictures
//     (EndIfTheDisplayIsLost, which the start guard's message handler also calls at
//     every word of Qt's, whatever the logging rules let the user see).

#include <optional>

#include <QEventLoop>

#include "platform/internal/work_levels.h"

class QDialog;

namespace tessel {

// Runs the application's main loop until Quit; returns its status.
int RunTheMainLoop();

// One turn of the loop for a yield (held_back.h holds back what it brings).
void TurnTheLoopOnce(QEventLoop::ProcessEventsFlags flags);

// Marks a loop the platform runs on the program's behalf, a box's or a modal window's,
// and runs it: while it runs, the work that showed it has not ended. Made just before
// the box shows. A box that a key press asked for (shown while that key is answered,
// with no yield between) takes the keys typed after that key (see key_road.h); any
// other box leaves the input given before it has the keyboard to the work, to act after
// the box and the work.
class LoopForTheProgram {
 public:
  LoopForTheProgram();
  ~LoopForTheProgram();
  LoopForTheProgram(const LoopForTheProgram&) = delete;
  LoopForTheProgram& operator=(const LoopForTheProgram&) = delete;

  // The dialog's own loop; returns its result.
  int Run(QDialog& dialog);
  // A modal window's loop.
  void Run(QEventLoop& loop);

 private:
  std::optional<ProgramLoopRunning> running_;
};

// Whether the loop an exception is leaving on this thread (the innermost one running)
// is one the door runs: on the application's thread, read allocating nothing.
bool TheProgramRunsTheLoopLeft();

// The display is watched from the application object's making (Qt's connection to it is
// there from then) until it is let go of; off X, nothing is.
void WatchTheDisplay();
void StopWatchingTheDisplay();

// Ends the program when the connection to the display has broken: for want of memory
// when that is why it broke (xcb's own word for it), else as the lost display. Allocates
// nothing, on any thread.
void EndIfTheDisplayIsLost();

}  // namespace tessel
