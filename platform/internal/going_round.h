#pragma once
// Inside platform/ only: what is on its way round through the X server (a part of the
// road's state, key_road_state.h): the keys the road gave back until they come round,
// then the keys the X stage left to Qt until Qt delivers them, and the input other than
// keys given back until it comes round. Each is known by the copy the road sent.
//
// What never comes round is not waited for for ever; each list has its rule:
//  - a key given back holds nothing up once it was given back before the line the
//    caller draws (the bound, confirmed: KeysGoingRound's `lostBefore`), and is dropped
//    as a later one comes round;
//  - a key left to Qt is forgotten once `kLongestWithQt` are kept, or after four times
//    the bound (Qt dropped it: its input method kept it, its window went);
//  - input given back holds nothing up past the bound, but keeps its place should it
//    come round yet; it is forgotten as one given back after it comes round (Qt's reading
//    leaves out a move for a later one), once its window is gone or hidden, or past
//    `kXInputRemembered`. No more than `kMostXInputOnItsWay` given back within the bound
//    are on their way at once: the road gives back no more until some come round, so
//    that none still travelling is forgotten. A copy of the road's that comes round
//    forgotten is no new input: it goes on to Qt as it is, never held and given back
//    again;
//  - pointer input left to Qt is forgotten past `kLongestXInputWithQt`.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <xcb/xcb.h>
#include <QPointer>

#include "platform/internal/held_list.h"

class QWidget;

namespace tessel {

// A core event of the X protocol, as the server sends it and as xcb_send_event sends it.
using CoreEvent = std::array<char, 32>;

class GoingRound {
 public:
  // The keys left to Qt kept at most.
  static constexpr std::size_t kLongestWithQt = 64;
  // How long a key left to Qt is kept at most.
  static constexpr RoadClock::duration kLongestWithQtFor = 4 * kLongestKeyWait;
  // The input other than keys given back within the bound that may be on its way at once.
  static constexpr std::size_t kMostXInputOnItsWay = 256;
  // The input other than keys given back, and the pointer input left to Qt, kept at most:
  // Qt may read all the copies on their way, and the server's input after them, before it
  // delivers the first.
  static constexpr std::size_t kXInputRemembered = 4096;
  static constexpr std::size_t kLongestXInputWithQt = kXInputRemembered;

  // A key given back through the X server: the event to send, marked as the road's own
  // (a copy number where Qt reads nothing) so that it is told from every other as it
  // comes round, another program's key alike to it included. On its way until then.
  xcb_key_press_event_t GivenBack(xcb_key_press_event_t sent, QueuedKey key);
  // The key given back that the event is, come round: it is no longer on its way. The
  // keys given back before it that have not come round were lost on the way.
  std::optional<QueuedKey> CameRound(const xcb_key_press_event_t& event);
  // The X stage leaves the key event to Qt: a key given back that came round, or not.
  // Whole, as the connection handed it on (its widened sequence number tells the keymap
  // of its moment, should Qt drop it and it be let go of).
  void QtHas(const xcb_generic_event_t& event, bool givenBack);
  // Qt delivers a key event: true when it is a key given back that came round. Qt
  // delivers the keys it has in the order it read them, so of those alike (by key code,
  // time and kind) it is the first still to be delivered, which is then taken off.
  bool DeliveredAsGivenBack(std::uint32_t scanCode, std::uint32_t time, bool press);
  // Qt will drop the keys it has for the X window `window` and has not delivered yet (a
  // box has just blocked it): they are no longer Qt's. What they were, in the order read.
  std::vector<xcb_generic_event_t> QtDropsKeysFor(std::uint32_t window);
  // Keys given back are on their way (those typed up to `upTo`, by default all); one
  // given back before `lostBefore` that has not come round (its window went before the
  // server sent it) is lost, and holds nothing up.
  bool KeysGoingRound(RoadClock::time_point lostBefore, std::uint64_t upTo = UINT64_MAX) const;
  // A release of the key with this X key code is on its way: given back since
  // `lostBefore` and not come round, or left to Qt and not delivered yet.
  bool ReleaseOnItsWay(std::uint32_t code, RoadClock::time_point lostBefore) const;
  // The latest event of the key with this X key code on its way, by the same rule.
  std::optional<KeyOnTheRoad> LatestOfKey(std::uint32_t code, RoadClock::time_point lostBefore) const;

  // Input other than a key given back through the X server to `window` as `sent` (a
  // core event): the event to send, marked as the road's own as a key's copy is (so that
  // another program's event alike to it is not taken for it), on its way round. It keeps
  // its place (`place`, after that key, and `serial`, among such input) until it comes
  // round, however late.
  CoreEvent XInputGivenBack(CoreEvent sent, QWidget& window, std::uint64_t place, std::uint64_t serial);
  // The input given back that the event is (sent, with the road's mark, alike to it but
  // for the sequence number), come round: its place and serial.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> XInputCameRound(const CoreEvent& event);
  // The event is a copy the road gave back (sent, with its mark), known or not.
  static bool IsXInputCopy(const CoreEvent& event);
  // More input may be given back now: fewer than kMostXInputOnItsWay given back since
  // `lostBefore` are still on their way.
  bool XInputRoomOnTheWay(RoadClock::time_point lostBefore);
  // How many copies of input other than keys the road has given back in all.
  std::uint64_t XInputCopiesGivenBack() const { return xInputCopies_; }
  // Input on its way round, given back since `lostBefore`, stands as `before` asks of its
  // place and serial.
  bool XInputBefore(RoadClock::time_point lostBefore,
                    const std::function<bool(std::uint64_t place, std::uint64_t serial)>& before);
  // The X stage leaves pointer input of the server's time `time` in its place to Qt; what
  // Qt makes of it, held by a yield, takes that place and serial (the latest of that
  // time), and none when the road has not left Qt such input lately.
  void XInputQtHas(std::uint32_t time, std::uint64_t place, std::uint64_t serial);
  std::optional<std::pair<std::uint64_t, std::uint64_t>> PlaceOfXInputQtHas(std::uint32_t time) const;

 private:
  // A number of its own for each copy the road gives back, with the top bit set.
  std::uint32_t NextCopyMark();
  // Input given back that never comes round (its window went).
  void ForgetXInputLost();

  struct Key {
    xcb_key_press_event_t sent;
    QueuedKey key;
    RoadClock::time_point at;
  };
  std::deque<Key> goingRound_;
  std::uint32_t copies_ = 0;
  // The keys the X stage left to Qt that Qt has not delivered yet, in the order read.
  struct WithQt {
    xcb_generic_event_t event;
    const xcb_key_press_event_t& Key() const { return reinterpret_cast<const xcb_key_press_event_t&>(event); }
    bool givenBack;
    RoadClock::time_point at;
  };
  std::deque<WithQt> withQt_;
  struct XInput {
    CoreEvent sent;
    QPointer<QWidget> window;
    std::uint64_t place;
    std::uint64_t serial;
    RoadClock::time_point at;
  };
  std::deque<XInput> xInputGoingRound_;
  std::uint64_t xInputCopies_ = 0;
  // The pointer input the X stage left to Qt lately: its time, place and serial.
  struct LeftToQt {
    std::uint32_t time;
    std::uint64_t place;
    std::uint64_t serial;
  };
  std::deque<LeftToQt> xInputWithQt_;
};

}  // namespace tessel
