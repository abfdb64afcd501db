#pragma once

namespace tessel::Keyboard {

// The keys held at this moment. Qt cannot ask the system for them, so they are
// followed from the key and pointer events the program receives, from the start of
// the application on, in the order the user gave them: an event that work held back
// counts, once raised, only while it is delivered where a later one has since changed
// its key. The space bar ignores auto-repeat; Command is Ctrl, and Option is Alt or
// Shift (window managers take Alt with a drag).
bool SpaceDown();
bool CommandDown();
bool OptionDown();
bool ShiftDown();

// Whether the key with this virtual key code of the original keyboard is held, as
// followed from the key events: Return 0x24, P 0x23, Space 0x31, Escape 0x35, Enter
// 0x4C, Page Up 0x74, Page Down 0x79, the arrows 0x7B to 0x7E. A key of the keyboard
// is held as what its press meant until its release, whatever that reads as (a
// keypad key pressed with Shift and Num Lock as Page Down, let go of as 3), and the
// code is held while any key pressed as it is. Other codes are never held.
bool AsyncKeyDown(int keyCode);

}  // namespace tessel::Keyboard
