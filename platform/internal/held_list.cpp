/*
 * Keeps the road's held keys and events in one deque ordered by place: keys by the order typed,
 * events after the key named when held. Each insert finds its spot by a linear scan, and Take and
 * MarkWaiting work by index into Held().
 */
#include "platform/internal/held_list.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>

namespace tessel {

bool QueuedKey::IsPress() const {
  // The top bit of an X response type marks an event another client sent, so it is masked off:
  // 0x82 reads as a press, XCB_KEY_PRESS being 2.
  if (fromX) return (fromX->response_type & ~0x80) == XCB_KEY_PRESS;
  return reading != nullptr && reading->event != nullptr && reading->event->type() == QEvent::KeyPress;
}

namespace {

// Where something held stands: by its place, and a key before the events after it.
bool StandsAfter(const HeldInput& held, std::uint64_t place, bool isKey) {
  // A new key goes after keys at its place but before events there; a new event goes after
  // everything at its place. With a key and an event held at 3, a new key at 3 lands between them.
  return held.place > place || (held.place == place && isKey && held.Event() != nullptr);
}

// The key is of the key with this X key code (of a key Qt delivered, its native scan code).
bool IsOfKey(const QueuedKey& key, std::uint32_t code) {
  if (key.fromX) return key.XEvent().detail == code;
  return key.reading != nullptr && key.reading->event != nullptr && key.reading->event->nativeScanCode() == code;
}

// Input from the X server held that the server sent after the input of `serial`.
bool ComesLaterFromX(const HeldInput& held, const std::optional<std::uint64_t>& serial) {
  const HeldEvent* event = held.Event();
  // Without a serial on either side nothing is reordered.
  return serial && event != nullptr && event->xSerial && *event->xSerial > *serial;
}

}  // namespace

void HeldList::Hold(const LoopLevel& level, QueuedKey key) {
  const std::uint64_t place = key.order;
  const auto later = std::ranges::find_if(held_, [&](const HeldInput& h) { return StandsAfter(h, place, true); });
  held_.insert(later, HeldInput{level, place, std::move(key)});
}

void HeldList::HoldEvent(LoopLevel level, std::uint64_t afterKey, HeldEvent event) {
  // Any kind but kKeptApart keeps one entry per object and kind: the held one is replaced.
  if (event.kind != kKeptApart) {
    const auto same = std::ranges::find_if(held_, [&](const HeldInput& h) {
      const HeldEvent* e = h.Event();
      return e != nullptr && e->object == event.object && e->kind == event.kind;
    });
    if (same != held_.end()) {
      // The new entry takes the smaller of each level field, so it waits for the outermost work
      // either came in: 3 held and 5 now gives 3.
      level.forTheProgram = std::min(level.forTheProgram, same->level.forTheProgram);
      level.qt = std::min(level.qt, same->level.qt);
      held_.erase(same);
    }
  }
  const auto later = std::ranges::find_if(held_, [&](const HeldInput& h) {
    // At the same place, X input goes before held X input with a later serial, keeping serial
    // order.
    return StandsAfter(h, afterKey, false) || (h.place == afterKey && ComesLaterFromX(h, event.xSerial));
  });
  held_.insert(later, HeldInput{level, afterKey, std::move(event)});
}

bool HeldList::AnyKeyHeld() const {
  return std::ranges::any_of(held_, [](const HeldInput& h) { return h.Key() != nullptr; });
}

bool HeldList::HoldsRelease(std::uint32_t code) const {
  return std::ranges::any_of(held_, [code](const HeldInput& h) {
    const QueuedKey* key = h.Key();
    return key != nullptr && !key->IsPress() && IsOfKey(*key, code);
  });
}

std::optional<KeyOnTheRoad> HeldList::LatestOfKey(std::uint32_t code) const {
  // From the back, so the latest held event of the key answers.
  const auto latest = std::ranges::find_if(held_.rbegin(), held_.rend(), [code](const HeldInput& h) {
    return h.Key() != nullptr && IsOfKey(*h.Key(), code);
  });
  if (latest == held_.rend()) return std::nullopt;
  const QueuedKey& key = *latest->Key();
  return KeyOnTheRoad{key.IsPress(), key.fromX ? key.XEvent().time : std::uint32_t(key.reading->event->timestamp())};
}

std::optional<std::uint64_t> HeldList::FirstKeyPlace() const {
  const auto firstKey = std::ranges::find_if(held_, [](const HeldInput& h) { return h.Key() != nullptr; });
  if (firstKey == held_.end()) return std::nullopt;
  return firstKey->place;
}

HeldInput HeldList::Take(std::size_t at) {
  // at() throws std::out_of_range for a bad index before anything is erased.
  HeldInput taken = std::move(held_.at(at));
  held_.erase(held_.begin() + std::ptrdiff_t(at));
  return taken;
}

void HeldList::DropEventsFor(const void* object) {
  std::erase_if(held_, [&](const HeldInput& h) {
    const HeldEvent* e = h.Event();
    // Keys stay, even when typed into the object.
    return e != nullptr && e->object == object;
  });
}

bool HeldList::MarkWaiting(std::size_t at, RoadClock::time_point since) {
  QueuedKey& key = *held_.at(at).Key();
  // A key already waiting keeps its first time, so the wait limit counts from then.
  if (key.waitingSince) return false;
  key.waitingSince = since;
  return true;
}

bool HeldList::XInputReadyBefore(const LoopLevel& now,
                                 const std::function<bool(std::uint64_t, std::uint64_t)>& before) const {
  return std::ranges::any_of(held_, [&](const HeldInput& h) {
    const HeldEvent* e = h.Event();
    return e != nullptr && e->xSerial && WorkEnded(h.level, now) && before(h.place, *e->xSerial);
  });
}

}  // namespace tessel
