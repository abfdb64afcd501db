#pragma once

namespace tessel {

// Lets the window repaint during a long loop. Does nothing without an application
// object or off the application's thread, runs at most every few tens of
// milliseconds, and processes no user input, so no command can start in the middle
// of another.
void YieldToEventLoop();

}  // namespace tessel
