#pragma once
// Keys typed by key code, and the pointer moved and clicked, through the X server's
// XTEST extension, on a connection of the test's own: as a keyboard types them and a
// mouse moves, whatever the layout and group in force.

#include <cstdint>
#include <initializer_list>

#include <xcb/xcb.h>

namespace tessel::testing {

class KeyTypist {
 public:
  KeyTypist();
  ~KeyTypist();
  KeyTypist(const KeyTypist&) = delete;
  KeyTypist& operator=(const KeyTypist&) = delete;

  // False when the server has no XTEST.
  bool Ready() const { return opcode_ != 0; }
  void Press(std::uint8_t code);
  void Release(std::uint8_t code);
  // Presses the keys in order and lets go of them in the reverse order ({37, 38} is
  // Control+A on most keyboards); returns once the server has them.
  void Chord(std::initializer_list<std::uint8_t> codes);
  // Presses or lets go of a pointer button, as a mouse does.
  void Button(std::uint8_t button, bool press);
  // Moves the pointer to (x, y) on the screen.
  void MoveTo(int x, int y);
  // Returns once the server has had every key sent.
  void Sync();

 private:
  void Fake(std::uint8_t type, std::uint8_t code, int x = 0, int y = 0);

  xcb_connection_t* connection_;
  std::uint8_t opcode_ = 0;
};

}  // namespace tessel::testing
