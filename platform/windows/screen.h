#pragma once

#include "platform/pictures/pixel_rect.h"

namespace tessel {

// The part of the main screen that windows may use (without panels and docks), in
// screen pixels. Empty when there is no screen.
PixelRect MainScreenAvailableArea();

}  // namespace tessel
