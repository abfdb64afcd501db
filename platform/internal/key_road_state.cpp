#include "platform/internal/key_road_state.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "platform/internal/immortal.h"

namespace tessel {

KeyRoadState& TheRoad() {
  static Immortal<KeyRoadState> road;
  return *road;
}

KeyRoadState::KeyRoadState() = default;
KeyRoadState::~KeyRoadState() = default;

bool QueuedKey::IsPress() const {
  if (fromX) return (fromX->response_type & ~0x80) == XCB_KEY_PRESS;
  return reading != nullptr && reading->event != nullptr && reading->event->type() == QEvent::KeyPress;
}

void KeyRoadState::PressGoes(std::uint64_t order) {
  ++presses_;
  inInputMethod_ = false;
  underWaySince_ = RoadClock::now();
  underWay_ = order;
  mayLead_ = true;
}

void KeyRoadState::PressDelivered() {
  ++presses_;
  inInputMethod_ = false;
  // A press the road did not meet (made by the program, or handed on by an input
  // method later) comes after every key met so far.
  if (!underWaySince_) {
    underWaySince_ = RoadClock::now();
    underWay_ = keysMet_;
  }
  mayLead_ = true;
}

void KeyRoadState::Settle() {
  underWaySince_.reset();
  inInputMethod_ = false;
  answeredByInputMethod_.reset();
  mayLead_ = false;
}

namespace {

// The same key event: the server sets the sent flag and its own sequence number on a
// copy it sends.
bool SameKey(const xcb_key_press_event_t& a, const xcb_key_press_event_t& b) {
  return a.response_type == b.response_type && a.detail == b.detail && a.time == b.time && a.event == b.event &&
         a.state == b.state && a.child == b.child;
}

bool IsPress(const xcb_key_press_event_t& key) { return (key.response_type & ~0x80) == XCB_KEY_PRESS; }

// A real window's id never has its top bits set: a copy's number there is no window.
constexpr std::uint32_t kCopyMark = 0x80000000u;

}  // namespace

xcb_key_press_event_t KeyRoadState::GivenBack(xcb_key_press_event_t sent, QueuedKey key) {
  copies_ = (copies_ + 1) & ~kCopyMark;
  sent.child = kCopyMark | copies_;
  // Sent as a core event; it comes round with the flag the server sets on one sent.
  sent.response_type = std::uint8_t(sent.response_type & ~0x80);
  xcb_key_press_event_t comesRound = sent;
  comesRound.response_type = std::uint8_t(sent.response_type | 0x80);
  goingRound_.push_back({comesRound, std::move(key), RoadClock::now()});
  return sent;
}

std::optional<QueuedKey> KeyRoadState::CameRound(const xcb_key_press_event_t& event) {
  if ((event.response_type & 0x80) == 0 || (event.child & kCopyMark) == 0) return std::nullopt;
  // They come round in the order given back; those before it were lost on the way.
  const auto came = std::ranges::find_if(goingRound_, [&](const GoingRound& g) { return SameKey(g.sent, event); });
  if (came == goingRound_.end()) return std::nullopt;
  QueuedKey key = std::move(came->key);
  key.waitingSince.reset();
  goingRound_.erase(goingRound_.begin(), came + 1);
  return key;
}

void KeyRoadState::QtHas(const xcb_key_press_event_t& event, bool givenBack) {
  // Bounded: a key Qt never delivers (its input method kept it, its window went) is not
  // waited for for ever.
  constexpr std::size_t kLongest = 64;
  const RoadClock::time_point now = RoadClock::now();
  while (!withQt_.empty() && (withQt_.size() >= kLongest || now - withQt_.front().at > 4 * kLongestKeyWait))
    withQt_.pop_front();
  withQt_.push_back({event.detail, event.time, IsPress(event), givenBack, now});
}

bool KeyRoadState::DeliveredAsGivenBack(std::uint32_t scanCode, std::uint32_t time, bool press) {
  const auto first = std::ranges::find_if(
      withQt_, [&](const WithQt& w) { return w.code == scanCode && w.time == time && w.press == press; });
  if (first == withQt_.end()) return false;
  const bool givenBack = first->givenBack;
  withQt_.erase(first);
  return givenBack;
}

bool KeyRoadState::KeysGoingRound(RoadClock::time_point lostBefore, std::uint64_t upTo) const {
  return std::ranges::any_of(goingRound_,
                             [&](const GoingRound& g) { return g.key.order <= upTo && g.at >= lostBefore; });
}

namespace {

// Where something held stands: by its place, and a key before the events after it.
bool StandsAfter(const HeldInput& held, std::uint64_t place, bool isKey) {
  return held.place > place || (held.place == place && isKey && held.Event() != nullptr);
}

}  // namespace

void KeyRoadState::Hold(const LoopLevel& level, QueuedKey key) {
  const std::uint64_t place = key.order;
  const auto later = std::ranges::find_if(held_, [&](const HeldInput& h) { return StandsAfter(h, place, true); });
  held_.insert(later, HeldInput{level, place, std::move(key)});
}

void KeyRoadState::HoldEvent(LoopLevel level, std::uint64_t afterKey, HeldEvent event) {
  if (event.kind != kKeptApart) {
    const auto same = std::ranges::find_if(held_, [&](const HeldInput& h) {
      const HeldEvent* e = h.Event();
      return e != nullptr && e->object == event.object && e->kind == event.kind;
    });
    if (same != held_.end()) {
      level.forTheProgram = std::min(level.forTheProgram, same->level.forTheProgram);
      level.qt = std::min(level.qt, same->level.qt);
      held_.erase(same);
    }
  }
  const auto later = std::ranges::find_if(held_, [&](const HeldInput& h) { return StandsAfter(h, afterKey, false); });
  held_.insert(later, HeldInput{level, afterKey, std::move(event)});
}

namespace {

// The same event but for the bit that tells it was sent, and the sequence number.
bool Alike(KeyRoadState::CoreEvent a, KeyRoadState::CoreEvent b) {
  for (KeyRoadState::CoreEvent* e : {&a, &b}) {
    (*e)[0] = char((*e)[0] & 0x7f);
    (*e)[2] = (*e)[3] = 0;
  }
  return a == b;
}

}  // namespace

void KeyRoadState::XInputGivenBack(const CoreEvent& sent, QWidget& window, std::uint64_t place, std::uint64_t serial) {
  xInputGoingRound_.push_back({sent, &window, place, serial, RoadClock::now()});
}

void KeyRoadState::ForgetXInputLost() {
  const RoadClock::time_point now = RoadClock::now();
  std::erase_if(xInputGoingRound_, [&](const XInputGoingRound& g) {
    return now - g.at > kLongestKeyWait || g.window == nullptr || !g.window->isVisible();
  });
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> KeyRoadState::XInputCameRound(const CoreEvent& event) {
  ForgetXInputLost();
  const auto sent =
      std::ranges::find_if(xInputGoingRound_, [&](const XInputGoingRound& g) { return Alike(g.sent, event); });
  if (sent == xInputGoingRound_.end()) return std::nullopt;
  const std::pair<std::uint64_t, std::uint64_t> at{sent->place, sent->serial};
  xInputGoingRound_.erase(sent);
  return at;
}

bool KeyRoadState::XInputBefore(const std::function<bool(std::uint64_t, std::uint64_t)>& before) {
  ForgetXInputLost();
  if (std::ranges::any_of(xInputGoingRound_, [&](const XInputGoingRound& g) { return before(g.place, g.serial); }))
    return true;
  // What is held for work still under way goes after what comes now (as a key held for
  // it does): only what waits for nothing but its turn comes first.
  const LoopLevel level = LoopLevelNow();
  return std::ranges::any_of(held_, [&](const HeldInput& h) {
    const HeldEvent* e = h.Event();
    return e != nullptr && e->xSerial && WorkEnded(h.level, level) && before(h.place, *e->xSerial);
  });
}

bool KeyRoadState::AnyKeyHeld() const {
  return std::ranges::any_of(held_, [](const HeldInput& h) { return h.Key() != nullptr; });
}

HeldInput KeyRoadState::Take(std::size_t at) {
  HeldInput taken = std::move(held_.at(at));
  held_.erase(held_.begin() + std::ptrdiff_t(at));
  return taken;
}

void KeyRoadState::DropEventsFor(const void* object) {
  std::erase_if(held_, [&](const HeldInput& h) {
    const HeldEvent* e = h.Event();
    return e != nullptr && e->object == object;
  });
}

bool KeyRoadState::MarkWaiting(std::size_t at, RoadClock::time_point since) {
  QueuedKey& key = *held_.at(at).Key();
  if (key.waitingSince) return false;
  key.waitingSince = since;
  return true;
}

RoadClock::time_point KeyRoadState::BoundLine(std::uint64_t handled) {
  if (markAsked_ && handled >= markAsked_->first) {
    markConfirmed_ = markAsked_->second;
    markAsked_.reset();
  }
  return markConfirmed_ - kLongestKeyWait;
}

bool KeyRoadState::MarkDue(RoadClock::time_point now) const {
  return !markAsked_ || now - markAsked_->second > kLongestKeyWait;
}

void KeyRoadState::MarkAsked(std::uint64_t mark, RoadClock::time_point at) { markAsked_ = {{mark, at}}; }

bool KeyRoadState::AskForTurn(NextTurn turn) {
  bool& asked = turn == NextTurn::kRoute ? routeAsked_ : settleAsked_;
  if (asked) return false;
  asked = true;
  return true;
}

void KeyRoadState::TurnCame(NextTurn turn) { (turn == NextTurn::kRoute ? routeAsked_ : settleAsked_) = false; }

void KeyRoadState::WakeIn(std::chrono::milliseconds after, const std::function<void()>& tick) {
  if (!timer_) {
    // Kept only once it is whole: one made short of memory is made again next time.
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, tick);
    timer_ = std::move(timer);
  }
  if (!timer_->isActive()) timer_->start(after);
}

bool KeyRoadState::IsTheRoadsTimer(const QObject& object) const { return timer_ != nullptr && &object == timer_.get(); }

void KeyRoadState::WindowLives(std::uint32_t id, QWidget& window, std::vector<QPointer<QWidget>> up) {
  // A window's earlier X windows stay known: Qt makes a popup's X window anew each time
  // it hides, and keys typed for the one it had (while it held the keyboard) may still
  // be unread.
  std::erase_if(windows_, [&](const WindowMade& w) { return w.id == id; });
  // Bounded: the X windows gone longest ago are forgotten first; no key typed for one is
  // still unread by then.
  constexpr std::size_t kLongest = 256;
  if (windows_.size() >= kLongest) {
    const auto gone = std::ranges::find_if(windows_, [](const WindowMade& w) {
      const WId now = w.window != nullptr ? w.window->internalWinId() : 0;
      return w.window == nullptr || (now != 0 && std::uint32_t(now) != w.id);
    });
    windows_.erase(gone != windows_.end() ? gone : windows_.begin());
  }
  windows_.push_back({id, &window, std::move(up)});
}

QWidget* KeyRoadState::OwnerOfWindow(std::uint32_t id) const {
  const auto made = std::ranges::find_if(windows_, [&](const WindowMade& w) { return w.id == id; });
  if (made == windows_.end()) return nullptr;
  const auto shown = std::ranges::find_if(made->up, [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
  return shown != made->up.end() ? shown->data() : nullptr;
}

bool KeyRoadState::BoxAnnounced(const LoopLevel& outside) {
  coming_ = Coming{outside, mayLead_};
  mayLead_ = false;
  return coming_->led;
}

OpenBox* KeyRoadState::Find(const QWidget& box) {
  const auto found = std::ranges::find_if(boxes_, [&](const OpenBox& b) { return b.widget == &box; });
  return found != boxes_.end() ? &*found : nullptr;
}

const OpenBox* KeyRoadState::BoxOf(const QWidget& box) const { return const_cast<KeyRoadState*>(this)->Find(box); }

OpenBox& KeyRoadState::Shown(QWidget& box, const LoopLevel& outside, bool led) {
  OpenBox* shown = Find(box);
  if (shown == nullptr) {
    shown = &boxes_.emplace_back();
    shown->widget = &box;
  }
  shown->outside = outside;
  shown->led = led;
  shown->firstKey = underWay_ + 1;
  return *shown;
}

void KeyRoadState::BoxShown(QWidget& box, const LoopLevel& now) {
  // Qt's own boxes are not announced: one a press under way shows is its answer.
  const Coming coming = coming_.value_or(Coming{now, mayLead_});
  coming_.reset();
  mayLead_ = false;
  Shown(box, coming.outside, coming.led);
}

void KeyRoadState::PopupShown(QWidget& popup, const LoopLevel& now) {
  OpenBox& shown = Shown(popup, now, mayLead_);
  // It has what the window it serves has.
  shown.hadKeyboard = shown.activated = true;
}

void KeyRoadState::BoxHidden(const QWidget& box) {
  if (const OpenBox* gone = Find(box);
      gone != nullptr && gone->led && !gone->activated && gone->exposedSince && keysMet_ >= gone->firstKey)
    typedForBoxesGone_.push_back({gone->firstKey, keysMet_});
  std::erase_if(boxes_, [&](const OpenBox& b) { return b.widget == nullptr || b.widget == &box; });
  // Only the ranges that keys still held fall in are kept.
  const auto firstKey = std::ranges::find_if(held_, [](const HeldInput& h) { return h.Key() != nullptr; });
  const std::uint64_t oldest = firstKey == held_.end() ? keysMet_ + 1 : firstKey->place;
  while (!typedForBoxesGone_.empty() && typedForBoxesGone_.front().last < oldest) typedForBoxesGone_.pop_front();
}

bool KeyRoadState::TypedForABoxGone(std::uint64_t order) const {
  return std::ranges::any_of(typedForBoxesGone_, [&](const Range& r) { return r.first <= order && order <= r.last; });
}

void KeyRoadState::BoxExposed(const QWidget& box) {
  if (OpenBox* open = Find(box); open != nullptr && !open->exposedSince) open->exposedSince = RoadClock::now();
}

void KeyRoadState::BoxDropsKeys(const QWidget& box) {
  if (OpenBox* open = Find(box); open != nullptr && !open->activated) open->dropsUpTo = UINT64_MAX;
}

void KeyRoadState::BoxHadKeyboard(const QWidget& box) {
  if (OpenBox* open = Find(box)) open->hadKeyboard = true;
}

void KeyRoadState::BoxActivated(const QWidget& box) {
  OpenBox* open = Find(box);
  if (open == nullptr) return;
  open->activated = true;
  // What was typed before it had the keyboard stays dropped; what comes after goes in.
  if (open->dropsUpTo == UINT64_MAX) open->dropsUpTo = keysMet_;
}

KeyCompose& KeyRoadState::Compose() {
  if (!compose_) compose_.emplace();
  return *compose_;
}

}  // namespace tessel
