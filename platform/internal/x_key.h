#pragma once
// Inside platform/ only: a key event of the X server's as Qt would deliver it.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <xcb/xcb.h>
#include <QtGlobal>

class QKeyEvent;

namespace tessel {

// The Qt whose xcb platform the keys here are read as (its major and minor version):
// the functions here, the key table (keysym_key.cpp) and the keyboard's modifiers
// (x_keyboard.cpp) follow what that Qt was seen to deliver for every key the key tests
// type (tests/window_manager/every_key_code_test.cpp). Another Qt may read some keys
// otherwise: configuring the build with one warns, and the key tests fail until it has
// been compared with and this names it.
inline constexpr int kKeysReadAsQt = QT_VERSION_CHECK(6, 4, 0);

// The key press or release as Qt makes it from the X server's event: key, text and
// modifiers from the keymap in force when it was typed and the state the event carries, the
// server's time as its timestamp, auto-repeat as the caller tells (see XKeyReader).
// The event is whole, as the connection handed it on (xcb's widened sequence number
// after its own bytes). None when the server has no keyboard extension or the event is
// of another kind.
std::unique_ptr<QKeyEvent> KeyEventFromX(xcb_connection_t* connection, const xcb_key_press_event_t& event,
                                         bool autoRepeat = false);

// Key events read from the connection as it hands events on, told auto-repeat as Qt
// tells it: a release followed at once, before any other event, by a press of the same
// key at the same time is an auto-repeat, and so is that press. So a release waits
// for the event after it. Each event is handed to it once: two alike are two keys.
class XKeyReader {
 public:
  using Deliver = std::function<void(const QKeyEvent& key)>;
  explicit XKeyReader(xcb_connection_t* connection) : connection_(connection) {}
  // Hands on the release that waits.
  ~XKeyReader() { Flush(); }
  XKeyReader(const XKeyReader&) = delete;
  XKeyReader& operator=(const XKeyReader&) = delete;

  // Every event the connection hands on, first of all.
  void Saw(const xcb_generic_event_t& event);
  // A key event of the key with this code at this time is delivered: true for a release
  // seen followed at once by its press (both auto-repeats, though Qt misses one whose
  // press it had not read yet as it read the release). Each such
  // release seen is told once; what was seen of the key before the event is forgotten,
  // and a press forgets its own release (it went untold).
  bool DeliveredRepeats(std::uint8_t code, std::uint32_t time, bool release);
  // A key event taken: `deliver` gets it as Qt would deliver it, a release once the
  // event after it is seen, and each once the keyboard of its moment is known.
  void Take(const xcb_key_press_event_t& key, Deliver deliver);
  // Hands on the release that waits as no auto-repeat, and the keys whose keyboard is
  // not known yet with the one taken for their moment now.
  void Flush();

 private:
  struct Waiting {
    // Whole, as the connection handed it on: the sequence number xcb widened, after
    // the event's own bytes, tells the keymap of its moment.
    xcb_generic_event_t release;
    Deliver deliver;
    const xcb_key_press_event_t& Key() const { return reinterpret_cast<const xcb_key_press_event_t&>(release); }
  };
  // A key read, or to be read once the keyboard of its moment is known.
  struct Unread {
    xcb_generic_event_t event;
    Deliver deliver;
    bool autoRepeat = false;
    const xcb_key_press_event_t& Key() const { return reinterpret_cast<const xcb_key_press_event_t&>(event); }
  };
  void HandTheWaitingRelease();
  void Hand(const xcb_key_press_event_t& key, const Deliver& deliver, bool autoRepeat);
  void Read(const Unread& key);
  void ReadThoseKnown(bool all);

  xcb_connection_t* connection_;
  std::optional<Waiting> waiting_;
  // The press seen right after a release it repeats.
  std::optional<xcb_key_press_event_t> repeatingPress_;
  // The release seen last, if the event seen last was one; the latest auto-repeats
  // seen, the oldest first.
  std::optional<xcb_key_press_event_t> lastRelease_;
  std::deque<std::pair<std::uint8_t, std::uint32_t>> repeated_;
  // Keys whose keyboard was not known as they were taken, the oldest first.
  std::deque<Unread> unread_;
};

}  // namespace tessel
