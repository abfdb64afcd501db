#pragma once
// Inside platform/ only: how deep the run loop is in the program's work, told apart
// from the loops that work runs (a box's, a modal window's) and from a yield's turns.

#include <optional>

namespace tessel {

// How deep the run loop is nested: in loops the platform runs for the program, and in
// Qt's own count of running loops.
struct LoopLevel {
  int forTheProgram = 0;
  int qt = 0;
};

LoopLevel LoopLevelNow();

// The work that was under way at `held` has ended once the run loop is back at that
// level or above it.
bool WorkEnded(const LoopLevel& held, const LoopLevel& now);

// True while a yield is turning the run loop.
bool Yielding();

// What a yield under way meets that would reach the program (a key, other input, an
// event for an object of the program's) it holds, for the work under way now: the
// loop's level now. None when no yield turns the loop. Decided here for all of it.
std::optional<LoopLevel> AYieldHolds();

// A yield turns the run loop for as long as this lives, however the scope is left: an
// exception thrown through a yield leaves no yield under way behind it.
class YieldTurning {
 public:
  YieldTurning();
  ~YieldTurning();
  YieldTurning(const YieldTurning&) = delete;
  YieldTurning& operator=(const YieldTurning&) = delete;
};

// A loop the platform runs for the program (a box's, a modal window's) runs for as
// long as this lives: the work that showed it has not ended meanwhile.
class ProgramLoopRunning {
 public:
  ProgramLoopRunning();
  ~ProgramLoopRunning();
  ProgramLoopRunning(const ProgramLoopRunning&) = delete;
  ProgramLoopRunning& operator=(const ProgramLoopRunning&) = delete;
};

}  // namespace tessel
