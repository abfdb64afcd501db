#include "platform/internal/going_round.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QWidget>

namespace tessel {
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

// The same event but for the bit that tells it was sent, and the sequence number.
bool Alike(CoreEvent a, CoreEvent b) {
  for (CoreEvent* e : {&a, &b}) {
    (*e)[0] = char((*e)[0] & 0x7f);
    (*e)[2] = (*e)[3] = 0;
  }
  return a == b;
}

// Where a copy of input other than a key carries the road's mark: the `child` of a
// button, motion or crossing event (Qt reads none of them there), the last data word of a
// close request (the window manager's protocol leaves it empty).
std::size_t MarkOffset(const CoreEvent& event) {
  return (event[0] & 0x7f) == XCB_CLIENT_MESSAGE ? offsetof(xcb_client_message_event_t, data) + 16
                                                 : offsetof(xcb_button_press_event_t, child);
}

std::uint32_t MarkOf(const CoreEvent& event) {
  std::uint32_t mark = 0;
  std::memcpy(&mark, event.data() + MarkOffset(event), sizeof mark);
  return mark;
}

}  // namespace

std::uint32_t GoingRound::NextCopyMark() {
  copies_ = (copies_ + 1) & ~kCopyMark;
  return kCopyMark | copies_;
}

xcb_key_press_event_t GoingRound::GivenBack(xcb_key_press_event_t sent, QueuedKey key) {
  sent.child = NextCopyMark();
  // Sent as a core event; it comes round with the flag the server sets on one sent.
  sent.response_type = std::uint8_t(sent.response_type & ~0x80);
  xcb_key_press_event_t comesRound = sent;
  comesRound.response_type = std::uint8_t(sent.response_type | 0x80);
  goingRound_.push_back({comesRound, std::move(key), RoadClock::now()});
  return sent;
}

std::optional<QueuedKey> GoingRound::CameRound(const xcb_key_press_event_t& event) {
  if ((event.response_type & 0x80) == 0 || (event.child & kCopyMark) == 0) return std::nullopt;
  // They come round in the order given back; those before it were lost on the way.
  const auto came = std::ranges::find_if(goingRound_, [&](const Key& g) { return SameKey(g.sent, event); });
  if (came == goingRound_.end()) return std::nullopt;
  QueuedKey key = std::move(came->key);
  key.waitingSince.reset();
  goingRound_.erase(goingRound_.begin(), came + 1);
  return key;
}

void GoingRound::QtHas(const xcb_generic_event_t& event, bool givenBack) {
  // Bounded: a key Qt never delivers (its input method kept it, its window went) is not
  // waited for for ever.
  const RoadClock::time_point now = RoadClock::now();
  while (!withQt_.empty() && (withQt_.size() >= kLongestWithQt || now - withQt_.front().at > kLongestWithQtFor))
    withQt_.pop_front();
  withQt_.push_back({event, givenBack, now});
}

bool GoingRound::DeliveredAsGivenBack(std::uint32_t scanCode, std::uint32_t time, bool press) {
  const auto first = std::ranges::find_if(withQt_, [&](const WithQt& w) {
    return w.Key().detail == scanCode && w.Key().time == time && IsPress(w.Key()) == press;
  });
  if (first == withQt_.end()) return false;
  const bool givenBack = first->givenBack;
  withQt_.erase(first);
  return givenBack;
}

std::vector<xcb_generic_event_t> GoingRound::QtDropsKeysFor(std::uint32_t window) {
  std::vector<xcb_generic_event_t> dropped;
  for (auto w = withQt_.begin(); w != withQt_.end();) {
    if (w->Key().event != window) {
      ++w;
      continue;
    }
    dropped.push_back(w->event);
    w = withQt_.erase(w);
  }
  return dropped;
}

bool GoingRound::KeysGoingRound(RoadClock::time_point lostBefore, std::uint64_t upTo) const {
  return std::ranges::any_of(goingRound_, [&](const Key& g) { return g.key.order <= upTo && g.at >= lostBefore; });
}

bool GoingRound::ReleaseOnItsWay(std::uint32_t code, RoadClock::time_point lostBefore) const {
  const auto release = [code](const xcb_key_press_event_t& key) { return key.detail == code && !IsPress(key); };
  return std::ranges::any_of(goingRound_, [&](const Key& g) { return release(g.sent) && g.at >= lostBefore; }) ||
         std::ranges::any_of(withQt_, [&, now = RoadClock::now()](const WithQt& w) {
           return release(w.Key()) && now - w.at <= kLongestWithQtFor;
         });
}

std::optional<KeyOnTheRoad> GoingRound::LatestOfKey(std::uint32_t code, RoadClock::time_point lostBefore) const {
  // The keys given back were typed after those Qt has: a key goes on while none before
  // it is on its way.
  const auto going = std::ranges::find_if(goingRound_.rbegin(), goingRound_.rend(),
                                          [&](const Key& g) { return g.sent.detail == code && g.at >= lostBefore; });
  if (going != goingRound_.rend()) return KeyOnTheRoad{IsPress(going->sent), going->sent.time};
  const auto withQt =
      std::ranges::find_if(withQt_.rbegin(), withQt_.rend(), [&, now = RoadClock::now()](const WithQt& w) {
        return w.Key().detail == code && now - w.at <= kLongestWithQtFor;
      });
  if (withQt != withQt_.rend()) return KeyOnTheRoad{IsPress(withQt->Key()), withQt->Key().time};
  return std::nullopt;
}

CoreEvent GoingRound::XInputGivenBack(CoreEvent sent, QWidget& window, std::uint64_t place, std::uint64_t serial) {
  const std::uint32_t mark = NextCopyMark();
  std::memcpy(sent.data() + MarkOffset(sent), &mark, sizeof mark);
  ForgetXInputLost();
  xInputGoingRound_.push_back({sent, &window, place, serial, RoadClock::now()});
  ++xInputCopies_;
  return sent;
}

void GoingRound::ForgetXInputLost() {
  // One whose window went before the server sent it never comes round; the rest are known
  // by their marks however late they come. Past a bound the oldest are forgotten: only
  // those lost on the way are that old, since no more than kMostXInputOnItsWay are given
  // back within the bound.
  std::erase_if(xInputGoingRound_, [](const XInput& g) { return g.window == nullptr || !g.window->isVisible(); });
  while (xInputGoingRound_.size() > kXInputRemembered) xInputGoingRound_.pop_front();
}

bool GoingRound::IsXInputCopy(const CoreEvent& event) {
  return (event[0] & 0x80) != 0 && (MarkOf(event) & kCopyMark) != 0;
}

bool GoingRound::XInputRoomOnTheWay(RoadClock::time_point lostBefore) {
  ForgetXInputLost();
  const auto onItsWay = std::ranges::count_if(xInputGoingRound_, [&](const XInput& g) { return g.at >= lostBefore; });
  return std::size_t(onItsWay) < kMostXInputOnItsWay;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> GoingRound::XInputCameRound(const CoreEvent& event) {
  if (!IsXInputCopy(event)) return std::nullopt;
  ForgetXInputLost();
  const auto sent = std::ranges::find_if(xInputGoingRound_, [&](const XInput& g) { return Alike(g.sent, event); });
  if (sent == xInputGoingRound_.end()) return std::nullopt;
  const std::pair<std::uint64_t, std::uint64_t> at{sent->place, sent->serial};
  // They come round in the order given back: those before it that have not were dropped on
  // the way (a move Qt's reading left out for a later one).
  xInputGoingRound_.erase(xInputGoingRound_.begin(), sent + 1);
  return at;
}

bool GoingRound::XInputBefore(RoadClock::time_point lostBefore,
                              const std::function<bool(std::uint64_t, std::uint64_t)>& before) {
  ForgetXInputLost();
  // One that has not come round within the bound holds nothing up any more, though it
  // keeps its place should it come round yet.
  return std::ranges::any_of(xInputGoingRound_,
                             [&](const XInput& g) { return g.at >= lostBefore && before(g.place, g.serial); });
}

void GoingRound::XInputQtHas(std::uint32_t time, std::uint64_t place, std::uint64_t serial) {
  // Bounded: Qt delivers what it has long before this many more events come.
  if (xInputWithQt_.size() >= kLongestXInputWithQt) xInputWithQt_.pop_front();
  xInputWithQt_.push_back({time, place, serial});
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> GoingRound::PlaceOfXInputQtHas(std::uint32_t time) const {
  const auto latest = std::ranges::find_if(xInputWithQt_.rbegin(), xInputWithQt_.rend(),
                                           [&](const LeftToQt& left) { return left.time == time; });
  if (latest == xInputWithQt_.rend()) return std::nullopt;
  return std::pair(latest->place, latest->serial);
}

}  // namespace tessel
