#pragma once
// Inside platform/ only: the X stage's hold on input other than keys. While work runs,
// the buttons, pointer motion, crossings and close requests the X server sends the
// program's windows are taken off Qt's path as the server sent them, each in its place
// among the keys the road holds, and given back through the X server, the way they
// came, once the work has ended (keys go by the key road: key_road.h).

#include <cstdint>

namespace tessel {

// Input other than a key, in its place before the key at `place`, is held or on its way
// back: the key waits for it.
bool XInputOnTheRoadBefore(std::uint64_t place);

// Places the stage's filter over the X connection (input_filters); nothing off X.
void PlaceXInputHold();

}  // namespace tessel
