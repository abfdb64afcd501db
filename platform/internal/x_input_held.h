#pragma once
// Inside platform/ only: the X stage's hold on input other than keys. While work runs,
// the buttons, pointer motion, crossings and close requests the X server sends the
// program's windows are taken off Qt's path as the server sent them, held in the road's
// one list in their places among the keys (held_list.h), and given back through
// the X server in their core form, the way they came, once the work has ended (keys go
// by the key road: key_road.h).

#include <cstdint>

namespace tessel {

// Places the stage's filter over the X connection (input_filters); nothing off X.
void PlaceXInputHold();

// What the stage has held as it first came (the road's own copies coming round held
// again are not among it): once the work it waited for has ended and nothing holds it
// again, each piece has gone back once (XInputCopiesGivenBack).
struct XInputHeld {
  std::uint64_t all = 0;
  std::uint64_t presses = 0;
};
XInputHeld XInputHeldAsItCame();

}  // namespace tessel
