#pragma once
// Inside platform/ only: what the road holds, in one list in its order (a part of the
// road's state, key_road_state.h). Nothing held expires: each thing held goes as it is
// taken, or, an event, with the object it is for.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <xcb/xcb.h>
#include <QPointer>

#include "platform/internal/work_levels.h"

class QKeyEvent;
class QWidget;

namespace tessel {

using RoadClock = std::chrono::steady_clock;

// How long a key next in line waits at most for the key before it to settle, a box to
// take the keyboard, or a key given back to come round; then it goes as Qt sends it.
inline constexpr int kLongestKeyWaitMs = 2000;
inline constexpr RoadClock::duration kLongestKeyWait = std::chrono::milliseconds(kLongestKeyWaitMs);

// An event of a kind no other shares: kept apart, never replaced by a later one.
inline constexpr std::int64_t kKeptApart = -1;

// The platform's reading of a key held at the X stage; a release's comes once the event
// after it has told whether it repeats.
struct KeyReading {
  std::shared_ptr<const QKeyEvent> event;
};

// The latest event of a key on the road: a press or a release, at the X server's time.
struct KeyOnTheRoad {
  bool press = false;
  std::uint32_t time = 0;
};

// A key held on the road.
struct QueuedKey {
  QPointer<QWidget> typedInto;
  // The window it was typed for, and the window that one belongs to, which takes the
  // keyboard when it goes: a key for a window gone goes there, or, that one gone too,
  // nowhere.
  QPointer<QWidget> window;
  QPointer<QWidget> windowsOwner;
  // Where it stands in the order keys were typed.
  std::uint64_t order = 0;
  // The X server's event, for a key held before Qt read it: it goes back that way.
  // Whole, as the connection handed it on: the sequence number xcb widened, after the
  // event's own bytes, tells the keymap of its moment.
  std::optional<xcb_generic_event_t> fromX;
  // What it reads as: for a key from the X server the platform's reading of it, for one
  // Qt delivered during a yield what Qt made of it.
  std::shared_ptr<KeyReading> reading;
  // Waiting next in line since then.
  std::optional<RoadClock::time_point> waitingSince;
  bool IsPress() const;
  const xcb_key_press_event_t& XEvent() const { return reinterpret_cast<const xcb_key_press_event_t&>(*fromX); }
};

// What is held that is not a key: an event Qt would have delivered to an object of the
// program's while work yields, or input the X server sent a window of the program's,
// which goes back the way it came.
struct HeldEvent {
  // What it is for: forgotten as that object goes. The user's input is for none.
  const void* object = nullptr;
  // Of a kind whose latest stands for those before it (a timer's tick for the timer's);
  // kKeptApart: kept apart, event by event (input).
  std::int64_t kind = kKeptApart;
  std::function<void()> raise;
  // Input from the X server: once its work has ended it waits, and what came after it
  // with it, until this says it may go (the key press before it has settled).
  std::function<bool()> ready;
  // Input from the X server (or what Qt made of it): where it stands among such input
  // after the same key.
  std::optional<std::uint64_t> xSerial;
};

// Something held on the road for the work under way at `level`: a key, or an event.
// Each stands in its place: a key by the order typed; an event after the key met last
// as it came (an input method's answer after the press it answers), after the keys
// typed up to then and the events that came before it there.
struct HeldInput {
  LoopLevel level;
  std::uint64_t place = 0;
  std::variant<QueuedKey, HeldEvent> what;
  QueuedKey* Key() { return std::get_if<QueuedKey>(&what); }
  const QueuedKey* Key() const { return std::get_if<QueuedKey>(&what); }
  HeldEvent* Event() { return std::get_if<HeldEvent>(&what); }
  const HeldEvent* Event() const { return std::get_if<HeldEvent>(&what); }
};

// Everything held, in one list in its order: a key takes its place after everything
// held that was typed before it or with it (an input method's answer with the press it
// answers), before the events that came after it.
class HeldList {
 public:
  void Hold(const LoopLevel& level, QueuedKey key);
  // An event takes its place after the key at `afterKey` and everything held up to it,
  // input from the X server before such input there with a later serial (held first
  // should work that yields have met it first); one of a kind held already stands in for
  // that one, and waits for the outermost work either came in.
  void HoldEvent(LoopLevel level, std::uint64_t afterKey, HeldEvent event);
  const std::deque<HeldInput>& Held() const { return held_; }
  bool AnyKeyHeld() const;
  // A release of the key with this X key code is held (of a key Qt delivered, its native
  // scan code).
  bool HoldsRelease(std::uint32_t code) const;
  // The latest event held of the key with this X key code.
  std::optional<KeyOnTheRoad> LatestOfKey(std::uint32_t code) const;
  // The place of the first key held; none when no key is.
  std::optional<std::uint64_t> FirstKeyPlace() const;
  // What is held at `at` (an index into Held()) goes: it is no longer held.
  HeldInput Take(std::size_t at);
  // Forgets the events held for an object that is going.
  void DropEventsFor(const void* object);
  // The key held at `at` is next in line and waits, from `since` on: true when it
  // begins to wait now (a key that waits already keeps the time it began).
  bool MarkWaiting(std::size_t at, RoadClock::time_point since);
  // Input from the X server held whose work has ended at `now` stands as `before` asks
  // of its place and serial. What is held for work still under way goes after what
  // comes now (as a key held for it does): only what waits for nothing but its turn
  // comes first.
  bool XInputReadyBefore(const LoopLevel& now,
                         const std::function<bool(std::uint64_t place, std::uint64_t serial)>& before) const;

 private:
  std::deque<HeldInput> held_;
};

}  // namespace tessel
