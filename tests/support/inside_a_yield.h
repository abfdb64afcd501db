#pragma once
// Events that come while the program's work yields to the run loop, as they come on
// a desktop: from the window system, or as a timer's tick.

#include <functional>

#include "platform/runtime/timer.h"

namespace tessel {
class Window;
}  // namespace tessel

namespace tessel::testing {

// Runs `happen` at the run loop's next turn, from outside the program, as the
// window system's events come: inside the yield of work that is running then.
void AtNextTurnOfTheLoop(std::function<void()> happen);

// Resizes the window as the user does by its frame (the window's whole widget,
// menu bar included), through the window system rather than the program.
void ResizeByItsFrame(Window& window, int width, int height);

// Lets enough time pass that the next yield turns the run loop: yields do so at
// most every few tens of milliseconds.
void LetTheNextYieldTurnTheLoop();

// One tick of a program timer (as the coordinate window's, which come every few
// milliseconds), due by the time the work that follows starts: it comes as the
// work's first yield turns the run loop, or whenever the program lets it.
class TickDuringNextYield {
 public:
  explicit TickDuringNextYield(std::function<void()> action);
  TickDuringNextYield(const TickDuringNextYield&) = delete;
  TickDuringNextYield& operator=(const TickDuringNextYield&) = delete;
  bool Ticked() const { return ticked_; }

 private:
  Timer timer_;
  bool ticked_ = false;
};

}  // namespace tessel::testing
