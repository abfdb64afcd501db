#pragma once
// Inside platform/ only: the run loop turned while the program's work yields, what it
// would raise on the program meanwhile held back (held_input.h) until that work has
// ended (see YieldToEventLoop for the rule), and the loops run for the program.

#include <optional>

#include "platform/internal/work_levels.h"

namespace tessel {

// Turns the run loop for YieldToEventLoop. Every event the loop delivers meanwhile
// to the program's own Qt objects (see program_objects.h) that would reach the
// program is held back, and raised once the work that yielded has ended. The screen's
// own events (paints, exposures, layout) go through.
void TurnLoopHoldingBack();

// Marks a run loop the platform runs on the program's behalf, a box's or a modal
// window's: while it runs, the work that showed it has not ended. Made just before the
// box shows. A box that a key press asked for (shown while that key is answered, with
// no yield between) takes the keys typed after that key (see key_road.h); any other box
// leaves the input given before it has the keyboard to the work, to act after the box
// and the work.
class LoopForTheProgram {
 public:
  LoopForTheProgram();
  ~LoopForTheProgram();
  LoopForTheProgram(const LoopForTheProgram&) = delete;
  LoopForTheProgram& operator=(const LoopForTheProgram&) = delete;

 private:
  std::optional<ProgramLoopRunning> running_;
};

}  // namespace tessel
