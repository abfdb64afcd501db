#pragma once

#include <cstdint>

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

// One drawing that yields between its steps (a render in bands). A yield on the way
// puts the steps drawn so far on the screen; the rest would wait for the next yield,
// which the work going on after the drawing may put off for long. So, once the
// drawing is done, Done turns the run loop as a yield does, whatever the time since
// the last, if a yield turned it since the drawing began: the screen shows the whole
// drawing at the drawing's own pace. Nothing otherwise, so a drawing short enough
// to need no yield costs no turn.
//
// Until it is done (or gone), the turns on its way keep no window's last frame: the
// windows are half drawn, and what the window system uncovers meanwhile is repainted
// at the drawing's next turn, which comes at the drawing's pace. Keeping the frames
// there would hold the rest of the drawing back while the windows' repainted parts
// go to the X server: tens of milliseconds after a resize, where every widget was
// repainted. Done keeps them once its turn has put the whole drawing on the screen.
class DrawingAcrossYields {
 public:
  DrawingAcrossYields();
  ~DrawingAcrossYields();
  DrawingAcrossYields(const DrawingAcrossYields&) = delete;
  DrawingAcrossYields& operator=(const DrawingAcrossYields&) = delete;
  void Done();

 private:
  // The drawing ends: the yields keep frames again, once no other is under way.
  void End();

  std::uint64_t turnsBefore_;
  bool underWay_;
};

}  // namespace tessel
