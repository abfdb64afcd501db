#include "window_manager/presses_from_the_server.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <QByteArray>
#include <QCoreApplication>

#include "platform/internal/x_connection.h"

namespace tessel::testing {

PressesFromTheServer::PressesFromTheServer(std::uint32_t window) : window_(window) {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  constexpr char kInput[] = "XInputExtension";
  const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> input(
      xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof kInput - 1, kInput), nullptr),
      &std::free);
  if (input && input->present) inputOpcode_ = input->major_opcode;
  // Qt reads the pointer through the master pointers' events; a slave's come as well.
  const std::unique_ptr<xcb_input_xi_query_device_reply_t, decltype(&std::free)> devices(
      xcb_input_xi_query_device_reply(connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr),
      &std::free);
  if (devices)
    for (auto info = xcb_input_xi_query_device_infos_iterator(devices.get()); info.rem > 0;
         xcb_input_xi_device_info_next(&info))
      if (info.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_POINTER) masterPointers_.push_back(info.data->deviceid);
  // The keys' keysyms as they are now, to name the keys pressed.
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
      xcb_get_keyboard_mapping_reply(
          connection,
          xcb_get_keyboard_mapping(connection, setup->min_keycode,
                                   std::uint8_t(setup->max_keycode - setup->min_keycode + 1)),
          nullptr),
      &std::free);
  if (mapping && mapping->keysyms_per_keycode > 0) {
    lowestKeyCode_ = setup->min_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    for (int at = 0; at < count; at += mapping->keysyms_per_keycode) keysyms_.push_back(keysyms[at]);
  }
  QCoreApplication::instance()->installNativeEventFilter(this);
}

PressesFromTheServer::~PressesFromTheServer() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

std::string PressesFromTheServer::NameOfKey(std::uint8_t code) const {
  const std::size_t at = std::size_t(code) - lowestKeyCode_;
  // The Latin-1 keysyms of printable characters are those characters' codes.
  if (code >= lowestKeyCode_ && at < keysyms_.size() && keysyms_[at] > 0x20 && keysyms_[at] < 0x7f)
    return std::string(1, char(keysyms_[at]));
  return "key " + std::to_string(code);
}

bool PressesFromTheServer::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  // The server's own keys come in the core protocol's form; the copies the program
  // gives back carry the mark of an event a client sent.
  if (event.response_type == XCB_KEY_PRESS) {
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    if (key.event == window_) delivered_.push_back(NameOfKey(key.detail));
    return false;
  }
  // The server's own pointer events come through the input extension; the copies the
  // program gives back come in the core protocol's form.
  if ((event.response_type & ~0x80) != XCB_GE_GENERIC || inputOpcode_ == 0) return false;
  const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
  if (generic.extension != inputOpcode_ ||
      (generic.event_type != XCB_INPUT_BUTTON_PRESS && generic.event_type != XCB_INPUT_BUTTON_RELEASE))
    return false;
  const auto& button = reinterpret_cast<const xcb_input_button_press_event_t&>(event);
  if (button.event != window_ || button.detail != 1 || std::ranges::count(masterPointers_, button.deviceid) == 0)
    return false;
  if (generic.event_type == XCB_INPUT_BUTTON_PRESS) {
    presses_.emplace_back(button.event_x >> 16, button.event_y >> 16);
    delivered_.emplace_back("down");
  } else {
    ++releases_;
    delivered_.emplace_back("up");
  }
  return false;
}

}  // namespace tessel::testing
