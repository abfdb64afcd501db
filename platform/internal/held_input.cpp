#include "platform/internal/held_input.h"

#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include "platform/internal/immortal.h"
#include "platform/internal/key_road.h"
#include "platform/internal/key_road_state.h"

namespace tessel {
namespace {

struct Raising {
  // Where each raising under way began, the innermost last.
  std::vector<LoopLevel> at;
  bool posted = false;
};

Raising& TheRaising() {
  static Immortal<Raising> raising;
  return *raising;
}

// Adds an entry for as long as it lives, however the scope is left.
template <typename T>
class Pushed {
 public:
  Pushed(std::vector<T>& stack, T entry) : stack_(stack) { stack_.push_back(std::move(entry)); }
  ~Pushed() { stack_.pop_back(); }
  Pushed(const Pushed&) = delete;
  Pushed& operator=(const Pushed&) = delete;

 private:
  std::vector<T>& stack_;
};

// A loop has begun inside the one at `than` (a box, a modal window).
bool Deeper(const LoopLevel& now, const LoopLevel& than) {
  return now.forTheProgram > than.forTheProgram || now.qt > than.qt;
}

// Held for no object: nothing drops it but its raising.
constexpr char kTheUsersInput = 0;

// The first thing held that may go now goes: a key where the road sends it, an event
// whose work has ended raised. False when nothing goes: all that is held waits for work
// still under way, or the first that may go waits in its place, and what comes after it
// with it.
bool RaiseTheNext() {
  KeyRoadState& road = TheRoad();
  const LoopLevel now = LoopLevelNow();
  for (std::size_t at = 0; at < road.Holding().Held().size(); ++at) {
    const HeldInput& held = road.Holding().Held()[at];
    if (held.Key() != nullptr) {
      const KeyWent went = GoOnWithTheKeyHeldAt(at);
      if (went == KeyWent::kWent) return true;
      if (went == KeyWent::kWaits) return false;
      continue;
    }
    const HeldEvent& event = *held.Event();
    if (!WorkEnded(held.level, now)) continue;
    if (event.ready && !event.ready()) return false;
    // Taken off first: a handler may hold, drop or raise more, or run a loop of its own.
    const std::function<void()> raise = std::move(road.Holding().Take(at).Event()->raise);
    raise();
    return true;
  }
  return false;
}

}  // namespace

void HoldBack(const void* object, std::int64_t kind, std::function<void()> raise) {
  HoldEventAfter(object, kind, LastKeyMet(), std::move(raise));
}

void HoldEventAfter(const void* object, std::int64_t kind, std::uint64_t afterKey, std::function<void()> raise) {
  TheRoad().Holding().HoldEvent(LoopLevelNow(), afterKey, HeldEvent{object, kind, std::move(raise), {}, std::nullopt});
}

void HoldInputInItsPlace(const LoopLevel& level, std::uint64_t afterKey, std::uint64_t serial,
                         std::function<void()> raise, std::function<bool()> ready) {
  TheRoad().Holding().HoldEvent(level, afterKey,
                                HeldEvent{&kTheUsersInput, kKeptApart, std::move(raise), std::move(ready), serial});
  PostRaise();
}

void DropHeldBack(const void* object) { TheRoad().Holding().DropEventsFor(object); }

void PostRaise() {
  Raising& raising = TheRaising();
  if (raising.posted || TheRoad().Holding().Held().empty() || QCoreApplication::instance() == nullptr) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    TheRaising().posted = false;
    RaiseHeldBack();
  });
  // Only once posted: a post refused for want of memory leaves it to be asked again.
  raising.posted = true;
}

void RaiseHeldBack() {
  if (Yielding()) return;
  Raising& raising = TheRaising();
  // A raising under way goes on with what comes next; a box that one of its handlers
  // shows raises, in its own loop, what the work inside it holds.
  const LoopLevel here = LoopLevelNow();
  if (!raising.at.empty() && !Deeper(here, raising.at.back())) return;
  const Pushed raisingHere(raising.at, here);
  // One at a time from the front: a handler may let objects go (dropping their events),
  // yield (holding back new ones after), or run a loop of its own.
  while (!Yielding() && RaiseTheNext()) {
  }
  KeysGivenBackGo();
}

}  // namespace tessel
