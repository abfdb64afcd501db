#pragma once
// Inside platform/ only: keys read after a later change of keymap, read with the keymap
// in force as they were typed.

namespace tessel {

// Keys typed while work yields wait in Qt's X connection, which meanwhile handles the
// server's reports of a new keymap (they are not input) and reads every key with the
// latest keymap once it reads them. From its installing on, each key the connection
// hands on that was typed before the latest change of keymap it handled is read by the
// platform with the keymap in force then (XKeyboardOfTheMoment) and held like any key
// held back (HoldKeyReadFromX), in its place among the rest; Qt never sees it. Keys
// for a window a box blocks are left to the box's own filter. Nothing off X.
void ReadKeysWithTheirKeymap();

}  // namespace tessel
