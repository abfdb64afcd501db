/*
 * Holds the key road's state in one object reached through TheRoad(), and changes it only through
 * named transitions. A press begins with PressGoes or PressDelivered, which count it, clear the
 * input-method hold and let its answer lead a box, and it ends with Settle. MarkAsked and
 * BoundLine work as a pair: the mark asked for is confirmed once enough marks have come round. The
 * box and popup calls forward to the open boxes with the keys after the press under way.
 */
#include "platform/internal/key_road_state.h"

#include <utility>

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

bool KeyRoadState::XInputBefore(const std::function<bool(std::uint64_t, std::uint64_t)>& before) {
  return goingRound_.XInputBefore(RoadClock::now() - kLongestKeyWait, before) ||
         held_.XInputReadyBefore(LoopLevelNow(), before);
}

// Once `handled` reaches the mark asked for, that mark's send time becomes the confirmed one. The
// line is that time less kLongestKeyWait, so it only moves forward as marks come round.
RoadClock::time_point KeyRoadState::BoundLine(std::uint64_t handled) {
  if (markAsked_ && handled >= markAsked_->first) {
    markConfirmed_ = markAsked_->second;
    markAsked_.reset();
  }
  return markConfirmed_ - kLongestKeyWait;
}

// A mark is due when none is asked for, or when the one asked for has waited longer than
// kLongestKeyWait.
bool KeyRoadState::MarkDue(RoadClock::time_point now) const {
  return !markAsked_ || now - markAsked_->second > kLongestKeyWait;
}

void KeyRoadState::MarkAsked(std::uint64_t mark, RoadClock::time_point at) { markAsked_ = {{mark, at}}; }

// There is one flag per turn, so a second ask before TurnCame returns false.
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
  // The timer only starts when it is idle, so a later call never pushes back a wake already set.
  // `tick` is only connected when the timer is first made.
  if (!timer_->isActive()) timer_->start(after);
}

bool KeyRoadState::IsTheRoadsTimer(const QObject& object) const { return timer_ != nullptr && &object == timer_.get(); }

bool KeyRoadState::BoxAnnounced(const LoopLevel& outside) {
  // mayLead_ is read before it is cleared, so only the first box after a press is counted as led
  // by it.
  const bool led = mayLead_;
  boxes_.BoxAnnounced(outside, led);
  mayLead_ = false;
  return led;
}

void KeyRoadState::BoxShown(QWidget& box, const LoopLevel& now) {
  boxes_.BoxShown(box, now, mayLead_, underWay_ + 1);
  mayLead_ = false;
}

void KeyRoadState::PopupShown(QWidget& popup, const LoopLevel& now) {
  boxes_.PopupShown(popup, now, mayLead_, underWay_ + 1);
}

void KeyRoadState::BoxHidden(const QWidget& box) {
  // When nothing is held, the first key's place is taken as the one after the last key met.
  boxes_.BoxHidden(box, keysMet_, held_.FirstKeyPlace().value_or(keysMet_ + 1));
}

void KeyRoadState::BoxActivated(const QWidget& box) { boxes_.BoxActivated(box, keysMet_); }

KeyCompose& KeyRoadState::Compose() {
  if (!compose_) compose_.emplace();
  return *compose_;
}

}  // namespace tessel
