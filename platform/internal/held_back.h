#pragma once
// Inside platform/ only: the events held back while the program yields (see
// YieldToEventLoop for the rule).

#include <functional>

namespace tessel {

// What is held back; one event of each kind per object, the latest.
enum class HeldEvent { Resize, Frame, Activate, Paint, Close, Open, Tick };

// True while YieldToEventLoop is turning the run loop.
bool Yielding();

// Raises the event now, or, during a yield, keeps it for RaiseHeldBack. An event of
// the same kind already held for the same object is replaced.
void RaiseOrHoldBack(const void* object, HeldEvent kind, std::function<void()> raise);

// Forgets what is held for an object that is going.
void DropHeldBack(const void* object);

// Raises what was held back, in the order it came, once no yield is under way.
void RaiseHeldBack();

// Turns the run loop for YieldToEventLoop: what it would raise on the program is
// held back meanwhile, and raised from the loop afterwards.
void TurnLoopHoldingBack();

}  // namespace tessel
