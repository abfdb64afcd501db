#pragma once

namespace tessel {

// Lets the screen keep up with a long loop. Does nothing without an application
// object or off the application's thread, runs at most every few tens of
// milliseconds, and processes no user input, so no command can start in the middle
// of another.
//
// The rule for work that yields: nothing the program holds changes during a yield.
// The run loop is turned only to bring the screens up to date with what is drawn
// already; every event it would raise on the program's own objects meanwhile (a
// window resized, moved, activated or closed, a window's paint, a control opened, a
// timer's tick) is held back and raised once the run loop is next free of every
// yield. So a caller may keep pointers into the pictures, lists and documents it
// works on across the call, and no handler, not even a second render of the view it
// is drawing, runs in the middle of it.
void YieldToEventLoop();

}  // namespace tessel
