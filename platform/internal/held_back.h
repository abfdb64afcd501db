#pragma once
// Inside platform/ only: what the run loop would raise on the program while its work
// yields, held back until that work has ended (see YieldToEventLoop for the rule).

#include <cstdint>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace tessel {

class KeysBeforeTheBox;
class TypeAhead;

// True while a yield is turning the run loop.
bool Yielding();

// Keeps `raise` until the work under way as it comes has ended: a loop that work runs
// (a box, a modal window) is not its end. One per object and key, the latest; what is
// held is raised in the order it came.
void HoldBack(const void* object, std::int64_t key, std::function<void()> raise);

// A key the platform read from the X server itself, typed into the widget: held as the
// loop would hold it (a box a key asked for takes it while it reads what was typed
// before it), and raised once the work under way has ended, in its place among the
// rest.
void HoldKeyReadFromX(QWidget& typedInto, const QKeyEvent& key);

// Forgets what is held for an object that is going.
void DropHeldBack(const void* object);

// Raises, in the order it came, what was held by work that has ended; nothing while a
// yield is under way.
void RaiseHeldBack();

// Turns the run loop for YieldToEventLoop. Every event the loop delivers meanwhile
// to the program's own Qt objects (see program_objects.h) that would reach the
// program is held back, and raised once the work that yielded has ended. The screen's
// own events (paints, exposures, layout) go through.
void TurnLoopHoldingBack();

// Marks a run loop the platform runs on the program's behalf, a box's or a modal
// window's: while it runs, the work that showed it has not ended. Made just before the
// box shows. A box that a key press asked for (shown while that key is answered, with
// no yield between) takes the keys typed after that key until it has the keyboard (see
// TypeAhead); any other box leaves the input given before it has the keyboard to the
// work, to act after the box and the work.
class LoopForTheProgram {
 public:
  LoopForTheProgram();
  ~LoopForTheProgram();
  LoopForTheProgram(const LoopForTheProgram&) = delete;
  LoopForTheProgram& operator=(const LoopForTheProgram&) = delete;

 private:
  std::unique_ptr<TypeAhead> typeAhead_;
  std::unique_ptr<KeysBeforeTheBox> keysBeforeTheBox_;
};

}  // namespace tessel
