#pragma once
// Inside platform/ only: the Qt key a keysym of the X keyboard stands for.

#include <xkbcommon/xkbcommon.h>

namespace tessel {

// The Qt key for a keysym that Qt gives a key of its own (F-keys, editing and cursor
// keys, modifiers, dead keys, the input methods' and the media keys...) or a Latin-1
// character (upper-cased, as Qt's keys are); 0 for any other, whose key comes from
// the character it types.
int QtKeyOfKeysym(xkb_keysym_t keysym);

// Latin-1 keysyms are the characters' own codes.
inline bool IsLatin1Keysym(xkb_keysym_t keysym) { return keysym <= 0xff; }

// The keypad's keysyms, whose keys carry the keypad modifier.
inline bool IsKeypadKeysym(xkb_keysym_t keysym) { return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9; }

}  // namespace tessel
