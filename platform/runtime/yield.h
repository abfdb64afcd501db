#pragma once

namespace tessel {

// Lets the screen keep up with a long loop. Does nothing without an application
// object or off the application's thread, runs at most every few tens of
// milliseconds, and processes no user input, so no command can start in the middle
// of another.
//
// The rule for work that yields: nothing the program holds changes during a yield,
// nor until the work that yielded has ended. The run loop is turned only to bring the
// screens up to date with what is drawn already. Every event it would raise on the
// program meanwhile (a window resized, moved, shown, hidden or minimised, activated
// or closed, a window's paint, a control opened, a timer's tick, input) is held back
// at one place, for every Qt object the platform made for the program, and raised in
// the order it came once the work that was running when it came has ended: a box or
// modal window that work shows runs a loop of its own, which is not that end. One
// event of a kind per object is kept, the latest; input is kept whole. So a caller
// may keep pointers into the pictures, lists and documents it works on across the
// call, and no handler, not even a second render of the view it is drawing, runs in
// the middle of it. What the program does not hold may change: the window system
// may move a window or show it at another size meanwhile; the window's Bounds follow
// once the work has ended.
void YieldToEventLoop();

}  // namespace tessel
