#pragma once
// Inside platform/ only: the text a KeyDown event carries for a key.

#include <string>

class QKeyEvent;

namespace tessel {

// The typed character as UTF-8, or for keys that type none the control character
// the program compares with: Return 13, Enter 3, Escape 27, Tab 9, Backspace 8,
// Delete 127, Home 1, End 4, Page Up 11, Page Down 12, arrows left 28, right 29,
// up 30, down 31. Empty for a key that stands for nothing (a modifier alone).
std::string KeyText(const QKeyEvent& event);

}  // namespace tessel
