#pragma once
// Inside platform/ only: a key event of the X server's as Qt would deliver it.

#include <memory>

#include <xcb/xcb.h>

class QKeyEvent;

namespace tessel {

// The key press or release as Qt makes it from the X server's event: key, text and
// modifiers from the keyboard's current keymap and the state the event carries.
// None when the server has no keyboard extension or the event is of another kind.
std::unique_ptr<QKeyEvent> KeyEventFromX(xcb_connection_t* connection, const xcb_key_press_event_t& event);

}  // namespace tessel
