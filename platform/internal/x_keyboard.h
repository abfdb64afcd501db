#pragma once
// Inside platform/ only: the X server's keyboard as Qt reads its keys, kept current.

#include <cstdint>
#include <memory>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

namespace tessel {

// The core keyboard's keymap, and the core modifier bits its virtual modifiers Alt,
// Meta and AltGr stand for. Meta is Super's bits (else Hyper's) where the keymap has
// no Meta of its own.
struct XKeyboard {
  std::shared_ptr<xkb_keymap> keymap;
  std::uint16_t alt = 0;
  std::uint16_t meta = 0;
  std::uint16_t altGr = 0;
};

// The connection's keyboard as it is now: read on first use and again after the X
// server has reported a new keyboard or a changed keymap to the connection (Qt asks
// for those reports, and reloads its own keymap on them). None when the server has no
// keyboard extension.
std::shared_ptr<const XKeyboard> CurrentXKeyboard(xcb_connection_t* connection);

// The keyboard in force when the server sent the key event, in the server's order of
// the events it sent the connection (key events and reports of a changed keymap): a
// key held back while the keymap changed reads as it was typed. Keymaps before the
// first use are not known (the first is then taken), nor more than a few back (one
// changed back to counts once).
std::shared_ptr<const XKeyboard> XKeyboardOfTheMoment(xcb_connection_t* connection, const xcb_key_press_event_t& key);

// The keyboard of the key's moment is known: false while the keymap read for the
// server's switch to the keyboard it came from may hold a change of layout made after
// that switch (the server has only the latest keymap to read), until an event the
// server sent after that reading has been handled, with any report of such a change.
bool KeyboardOfTheMomentKnown(xcb_connection_t* connection, const xcb_key_press_event_t& key);

// The key was typed before the latest change of keymap the connection has handled (a
// report of a new keymap the same as the one before it is none): Qt, which holds only
// the latest, would read it wrong.
bool TypedBeforeTheKeymapChanged(xcb_connection_t* connection, const xcb_key_press_event_t& key);

// Reads the keyboard now if it was not yet read, and follows its changes from now on.
void FollowXKeyboard(xcb_connection_t* connection);

}  // namespace tessel
