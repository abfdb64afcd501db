#pragma once

namespace tessel {

// A rectangle of the desktop, in screen pixels.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The part of the main screen that windows may use (without panels and docks).
// Empty when there is no screen.
ScreenArea MainScreenAvailableArea();

}  // namespace tessel
