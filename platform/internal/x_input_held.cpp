#include "platform/internal/x_input_held.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <QWidget>

#include "platform/internal/held_input.h"
#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/key_road.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/program_objects.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {
namespace {

// What the stage needs to know of a connection: the input extension's events and the
// atoms of a close request.
struct ConnectionFacts {
  xcb_connection_t* connection = nullptr;
  std::uint8_t inputOpcode = 0;
  xcb_atom_t protocols = XCB_ATOM_NONE;
  xcb_atom_t deleteWindow = XCB_ATOM_NONE;
  // The input devices, as last asked: Qt reads the pointer through the master pointers'
  // events (a slave's it sees as well, for a move or resize the window system runs).
  std::vector<std::uint16_t> masterPointers;
  std::vector<std::uint16_t> otherDevices;

  bool IsMasterPointer(std::uint16_t device) {
    const auto known = [&](const std::vector<std::uint16_t>& ids) { return std::ranges::count(ids, device) > 0; };
    // A device not known yet (one plugged in since) has the devices asked for again.
    if (!known(masterPointers) && !known(otherDevices)) AskForTheDevices();
    return known(masterPointers);
  }

  void AskForTheDevices() {
    masterPointers.clear();
    otherDevices.clear();
    const auto reply = TakeReply(xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!reply) return;
    for (auto info = xcb_input_xi_query_device_infos_iterator(reply.get()); info.rem > 0;
         xcb_input_xi_device_info_next(&info))
      (info.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_POINTER ? masterPointers : otherDevices)
          .push_back(info.data->deviceid);
  }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto reply = TakeReply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

ConnectionFacts& FactsOf(xcb_connection_t* connection) {
  static Immortal<ConnectionFacts> facts;
  if (facts->connection != connection) {
    *facts = ConnectionFacts{};
    facts->connection = connection;
    constexpr char kInput[] = "XInputExtension";
    const auto input = TakeReply(
        xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof kInput - 1, kInput), nullptr));
    if (input && input->present) facts->inputOpcode = input->major_opcode;
    facts->protocols = Atom(connection, "WM_PROTOCOLS");
    facts->deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
    if (facts->inputOpcode != 0) facts->AskForTheDevices();
  }
  return *facts;
}

template <class Event>
CoreEvent AsBytes(const Event& event) {
  static_assert(sizeof(Event) == sizeof(CoreEvent));
  CoreEvent bytes{};
  std::memcpy(bytes.data(), &event, sizeof event);
  return bytes;
}

// The server's time of a button, motion or crossing event in its core form.
std::uint32_t TimeOf(const CoreEvent& event) {
  std::uint32_t time = 0;
  std::memcpy(&time, event.data() + offsetof(xcb_button_press_event_t, time), sizeof time);
  return time;
}

std::int16_t Whole(xcb_input_fp1616_t value) { return std::int16_t(value >> 16); }

// The core protocol's state of a pointer event: the modifiers in effect and the buttons
// held before it (the first five, as the core protocol tells them).
std::uint16_t CoreState(std::uint32_t modifiers, const std::uint32_t* buttons, std::uint16_t buttonWords) {
  std::uint16_t state = std::uint16_t(modifiers & 0xff);
  if (buttonWords > 0)
    for (int button = 1; button <= 5; ++button)
      if ((buttons[0] >> button) & 1) state |= std::uint16_t(1u << (7 + button));
  return state;
}

// When and where the pointer was, in the core protocol's form.
template <class Extension, class Core>
void WhereAndWhen(const Extension& event, Core& core) {
  core.time = event.time;
  core.root = event.root;
  core.event = event.event;
  core.child = event.child;
  core.root_x = Whole(event.root_x);
  core.root_y = Whole(event.root_y);
  core.event_x = Whole(event.event_x);
  core.event_y = Whole(event.event_y);
}

// A button or motion event of the input extension as the core protocol sends it. A
// wheel's (buttons 4 to 7, or motion along a scrolling axis) has no such form Qt reads
// as a wheel: none.
std::optional<CoreEvent> AsCoreDeviceEvent(const xcb_input_button_press_event_t& event) {
  if (event.event_type != XCB_INPUT_MOTION && event.detail >= 4 && event.detail <= 7) return std::nullopt;
  const auto* buttons = reinterpret_cast<const std::uint32_t*>(&event + 1);
  if (event.event_type == XCB_INPUT_MOTION) {
    // The first two axes are the pointer's position; any other is a scroll's.
    const std::uint32_t* axes = buttons + event.buttons_len;
    for (std::uint16_t word = 0; word < event.valuators_len; ++word)
      if ((axes[word] & (word == 0 ? ~0x3u : ~0u)) != 0) return std::nullopt;
  }
  xcb_button_press_event_t core{};
  core.response_type = event.event_type == XCB_INPUT_BUTTON_PRESS     ? XCB_BUTTON_PRESS
                       : event.event_type == XCB_INPUT_BUTTON_RELEASE ? XCB_BUTTON_RELEASE
                                                                      : XCB_MOTION_NOTIFY;
  core.detail = event.event_type == XCB_INPUT_MOTION ? 0 : std::uint8_t(event.detail);
  WhereAndWhen(event, core);
  core.state = CoreState(event.mods.effective, buttons, event.buttons_len);
  core.same_screen = 1;
  return AsBytes(core);
}

std::optional<CoreEvent> AsCoreCrossing(const xcb_input_enter_event_t& event) {
  xcb_enter_notify_event_t core{};
  core.response_type = event.event_type == XCB_INPUT_ENTER ? XCB_ENTER_NOTIFY : XCB_LEAVE_NOTIFY;
  core.detail = event.detail;
  WhereAndWhen(event, core);
  core.state = CoreState(event.mods.effective, reinterpret_cast<const std::uint32_t*>(&event + 1), event.buttons_len);
  core.mode = event.mode;
  core.same_screen_focus = std::uint8_t((event.same_screen ? 2 : 0) | (event.focus ? 1 : 0));
  return AsBytes(core);
}

// The user's input the event carries, in the form it is given back in, with the window
// it was sent to; none for anything else (a key goes by the key road). What Qt takes for
// user input: buttons, motion and crossings, in the core protocol or the input
// extension's, and a close asked through the window manager.
struct Input {
  CoreEvent event;
  xcb_window_t window;
};

std::optional<Input> InputIn(const xcb_generic_event_t& event, ConnectionFacts& facts) {
  switch (event.response_type & ~0x80) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
      return Input{AsBytes(reinterpret_cast<const xcb_button_press_event_t&>(event)),
                   reinterpret_cast<const xcb_button_press_event_t&>(event).event};
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
      return Input{AsBytes(reinterpret_cast<const xcb_enter_notify_event_t&>(event)),
                   reinterpret_cast<const xcb_enter_notify_event_t&>(event).event};
    case XCB_CLIENT_MESSAGE: {
      const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
      if (message.format != 32 || message.type != facts.protocols || facts.protocols == XCB_ATOM_NONE ||
          message.data.data32[0] != facts.deleteWindow)
        return std::nullopt;
      return Input{AsBytes(message), message.window};
    }
    case XCB_GE_GENERIC: {
      const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
      if (facts.inputOpcode == 0 || generic.extension != facts.inputOpcode) return std::nullopt;
      std::optional<CoreEvent> core;
      switch (generic.event_type) {
        case XCB_INPUT_BUTTON_PRESS:
        case XCB_INPUT_BUTTON_RELEASE:
        case XCB_INPUT_MOTION: {
          const auto& device = reinterpret_cast<const xcb_input_button_press_event_t&>(event);
          if (facts.IsMasterPointer(device.deviceid)) core = AsCoreDeviceEvent(device);
          break;
        }
        case XCB_INPUT_ENTER:
        case XCB_INPUT_LEAVE: {
          const auto& crossing = reinterpret_cast<const xcb_input_enter_event_t&>(event);
          if (facts.IsMasterPointer(crossing.deviceid)) core = AsCoreCrossing(crossing);
          break;
        }
        default:
          break;
      }
      if (!core) return std::nullopt;
      xcb_window_t window = XCB_WINDOW_NONE;
      std::memcpy(&window, core->data() + offsetof(xcb_button_press_event_t, event), sizeof window);
      return Input{*core, window};
    }
    default:
      return std::nullopt;
  }
}

// The stage: holds input for a window of the program's while the road says it waits
// (InputWaits), in the road's one list in its place among the keys; and lets the rest
// go on to Qt. What is X's stays here: reading the event, and giving it back in the
// form the core protocol sends it.
class XInputHold : public PlacedNativeFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    const std::optional<Input> input = InputIn(event, FactsOf(connection));
    if (!input) {
      // Keys have their place, and the hook run, on the key road.
      const auto kind = event.response_type & ~0x80;
      if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) RaiseBeforeInput(event);
      return false;
    }
    // One given back keeps its place; it comes round once. A copy of the road's it no
    // longer knows is no new input: it goes on to Qt as it is, never held again.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> at = XInputCameRound(input->event);
    const bool unknownCopy = !at && GoingRound::IsXInputCopy(input->event);
    if (!at && !unknownCopy) at = {LastKeyMet(), ++serials_};
    // Only now, with its place taken, does the input held ahead of it go.
    RaiseBeforeInput(event);
    if (unknownCopy) return false;
    QWidget* window = WindowWithId(WId(input->window));
    if (window == nullptr || !IsTheProgramsOwn(*window)) return false;
    const std::optional<LoopLevel> waits = InputWaits(*window, at->second);
    if (!waits) {
      // Qt's: should a yield hold what Qt makes of it, it stands in this place.
      if ((event.response_type & ~0x80) != XCB_CLIENT_MESSAGE) XInputQtHas(TimeOf(input->event), at->first, at->second);
      return false;
    }
    const std::uint64_t place = at->first;
    const std::uint64_t serial = at->second;
    if (!GoingRound::IsXInputCopy(input->event)) {
      ++heldAsItCame_.all;
      if ((input->event[0] & 0x7f) == XCB_BUTTON_PRESS) ++heldAsItCame_.presses;
    }
    HoldInputInItsPlace(
        *waits, place, serial, [input = *input, place, serial] { GiveBack(input, place, serial); },
        [place] { return !PressBeforeUnderWay(place) && XInputMayGoBack(); });
    return true;
  }

  XInputHeld HeldAsItCame() const { return heldAsItCame_; }

 private:
  // Back through the X server to the window, if it is still there: Qt reads it as it
  // reads the server's own.
  static void GiveBack(const Input& input, std::uint64_t place, std::uint64_t serial) {
    xcb_connection_t* connection = XConnection();
    QWidget* window = WindowWithId(WId(input.window));
    if (connection == nullptr || window == nullptr) return;
    const CoreEvent sent = XInputGivenBack(input.event, *window, place, serial);
    xcb_send_event(connection, 0, input.window, XCB_EVENT_MASK_NO_EVENT, sent.data());
    xcb_flush(connection);
  }

  std::uint64_t serials_ = 0;
  XInputHeld heldAsItCame_;
};

XInputHold& TheHold() {
  static Immortal<XInputHold> hold;
  return *hold;
}

}  // namespace

void PlaceXInputHold() { PlaceNativeFilter(NativeFilter::kInputHeld, TheHold()); }

XInputHeld XInputHeldAsItCame() { return TheHold().HeldAsItCame(); }

}  // namespace tessel
