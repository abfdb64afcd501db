#pragma once
// Inside platform/ only: the run loop turned while the program's work yields, what it
// would raise on the program meanwhile held back (held_input.h) until that work has
// ended (see YieldToEventLoop for the rule).

namespace tessel {

// Turns the run loop for YieldToEventLoop. Every event the loop delivers meanwhile
// to the program's own Qt objects (see program_objects.h) that would reach the
// program is held back, and raised once the work that yielded has ended. The screen's
// own events (paints, exposures, layout) go through.
void TurnLoopHoldingBack();

// Places what holds back the events of a yield and the keys typed before a box has the
// keyboard, once per application (program_loops.h).
void PlaceTheHoldingFilter();

}  // namespace tessel
