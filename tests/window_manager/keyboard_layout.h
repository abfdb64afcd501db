#pragma once
// The test X server's keyboard layout, set for a while.

#include <QStringList>

namespace tessel::testing {

// Sets the keyboard layout as setxkbmap's arguments after -layout give it ("de",
// "us,ru", "us -variant dvorak"), with the group `group` (0 the first) locked, and sets
// the server's usual "us" back as it goes.
class KeyboardLayout {
 public:
  KeyboardLayout(const QStringList& layout, int group = 0);
  ~KeyboardLayout();
  KeyboardLayout(const KeyboardLayout&) = delete;
  KeyboardLayout& operator=(const KeyboardLayout&) = delete;
};

}  // namespace tessel::testing
