#pragma once
// Inside platform/ only: what the run loop would raise on the program while its work
// yields, held back until that work has ended (see YieldToEventLoop for the rule).

#include <cstdint>
#include <functional>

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

// Keeps `raise` until the work under way as it comes has ended: a loop that work runs
// (a box, a modal window) is not its end. One per object and key, the latest; what is
// held is raised in the order it came.
void HoldBack(const void* object, std::int64_t key, std::function<void()> raise);

// Keeps `raise`, the user's input, until the work under way at `level` has ended, in
// its place after the key at `afterKey`; once its work has ended, it waits while
// `ready` says no, and so does what came after it.
void HoldInputInItsPlace(const LoopLevel& level, std::uint64_t afterKey, std::function<void()> raise,
                         std::function<bool()> ready);

// Forgets what is held for an object that is going. The keys the road holds are not
// the object's: one typed into a window gone goes where the road sends such a key.
void DropHeldBack(const void* object);

// Raises, in the order it came, what was held by work that has ended, and sends on the
// keys the road holds (key_road.h) in their places among it; nothing while a yield is
// under way.
void RaiseHeldBack();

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
};

}  // namespace tessel
