#include "platform/internal/held_back.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

namespace tessel {
namespace {

struct Held {
  const void* object;
  HeldEvent kind;
  std::function<void()> raise;
};

struct HeldBackState {
  int yieldDepth = 0;
  bool raising = false;
  bool raisePosted = false;
  std::vector<Held> events;
};

HeldBackState& State() {
  static HeldBackState state;
  return state;
}

// Asks the loop to raise what is held once it is back on its own: the call comes at
// the loop's next turn (a later yield passes it on to the one after).
void PostRaise() {
  HeldBackState& state = State();
  if (state.raisePosted || state.events.empty()) return;
  state.raisePosted = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    State().raisePosted = false;
    RaiseHeldBack();
  });
}

}  // namespace

bool Yielding() { return State().yieldDepth > 0; }

void RaiseOrHoldBack(const void* object, HeldEvent kind, std::function<void()> raise) {
  if (!Yielding()) {
    raise();
    return;
  }
  std::vector<Held>& events = State().events;
  const auto same = std::ranges::find_if(events, [&](const Held& h) { return h.object == object && h.kind == kind; });
  if (same != events.end()) events.erase(same);
  events.push_back({object, kind, std::move(raise)});
}

void DropHeldBack(const void* object) {
  std::erase_if(State().events, [object](const Held& h) { return h.object == object; });
}

void RaiseHeldBack() {
  HeldBackState& state = State();
  if (state.yieldDepth > 0 || state.raising) return;
  state.raising = true;
  // One at a time from the front: a handler may let objects go (dropping their
  // events) or yield, holding back new ones that come after.
  while (!state.events.empty() && state.yieldDepth == 0) {
    const std::function<void()> raise = std::move(state.events.front().raise);
    state.events.erase(state.events.begin());
    raise();
  }
  state.raising = false;
}

void TurnLoopHoldingBack() {
  HeldBackState& state = State();
  ++state.yieldDepth;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  --state.yieldDepth;
  PostRaise();
}

}  // namespace tessel
