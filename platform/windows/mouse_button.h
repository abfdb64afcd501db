#pragma once

namespace tessel {

// Whether a mouse button is held at this moment, as far as the window system has
// told the program.
bool MouseButtonDown();

}  // namespace tessel
