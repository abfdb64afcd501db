#pragma once
// Inside platform/ only: the key road's one decision, where a key goes and when (see
// key_road.h for the road).

#include <cstdint>
#include <optional>

#include <xcb/xcb.h>

#include "platform/internal/held_list.h"
#include "platform/internal/work_levels.h"

class QWidget;

namespace tessel {

// What the road does with a key, now.
struct KeyDecision {
  enum class Way {
    // The X server's event, or the key Qt delivers, goes on as it is.
    kQt,
    // Held on the road, for the work under way at `level`.
    kHeld,
    // Held; it waits for work, or a box that no key led to, still under way: later
    // input may go.
    kLater,
    // Held, next in line: nothing after it goes until it has (see `waitsFor`).
    kWait,
    // Goes back through the X server to the window `into`.
    kGiveBack,
    // Read by the platform and sent into the widget Qt would send it to in `into`.
    kReadHere,
    // Goes nowhere, as Qt drops a key for a window a box blocks (`dropsFor`: the box it
    // was typed for, which never took the keyboard).
    kDropped,
  };
  Way way = Way::kLater;
  QWidget* into = nullptr;
  LoopLevel level{};
  const char* waitsFor = "";
  QWidget* dropsFor = nullptr;
  // It goes (or goes nowhere) because its wait has passed the bound.
  bool atTheBound = false;
};
using Way = KeyDecision::Way;

// The moment a key is decided at: as the X stage meets it (typed, or given back and
// come round), as Qt delivers it to a widget of the program's, or held on the road.
struct KeyMoment {
  enum class At { kX, kQtDelivers, kOnTheRoad };
  At at = At::kOnTheRoad;
  // On the road: the work it is held for; as Qt delivers it, the work a yield holds it
  // for.
  LoopLevel level{};
  // At the X stage: the event as it came now, and the window it came for (for a window
  // gone, the window that one belonged to).
  const xcb_key_press_event_t* arrived = nullptr;
  QWidget* window = nullptr;
};

// The road's one decision, for a key and the moment it is asked at: Qt's, held (for the
// work at a level), given back through the X server to a window, read by the platform
// into a widget, dropped, or waiting (and for what). Asks, changes nothing (but for the
// mark that confirms a bound has passed); the answer is acted on as it was made.
KeyDecision Decide(const QueuedKey& key, const KeyMoment& moment);

// What stands in the way of input for `window` (a key or other input) as the X stage
// meets it, before its order among the rest is asked: a yield under way holds it for
// the work under way now; a box no key asked for over the window holds it for the box
// and its work until the box has had the keyboard, and leaves it to Qt after
// (`holdsFor` none). None when nothing does.
struct InTheWay {
  std::optional<LoopLevel> holdsFor;
  const char* what = "";
};
std::optional<InTheWay> InTheWayAtX(QWidget& window);

// A key held, typed before the one at `order`, goes now or is next in line.
bool KeysOnTheRoadBefore(std::uint64_t order);

// The bound ends a wait only once the program has read all the X server sent by then
// (BoundLine); PastTheBound asks for the mark that confirms it.
RoadClock::time_point BoundLine();
bool PastTheBound(RoadClock::time_point since);

// The window whose keys a window's keys are: a popup's origin.
QWidget* ServedBy(QWidget* window);

// Where in the window Qt sends a key.
QWidget& WhereQtSendsKeysIn(QWidget& window);

// Keys go into the widget through Qt's input method.
bool TakesInputMethods(QWidget& widget);

}  // namespace tessel
