#pragma once
// What a window asks of the window system, read back for tests.

namespace tessel {
class Window;
}  // namespace tessel

namespace tessel::testing {

// The window belongs to owner and is of a kind the window system keeps over its
// owner: a dialog or a floating window (ownership of a plain window is not passed on).
bool KeptOver(Window& window, Window& owner);

// The buttons the window's frame asks for.
struct FrameButtons {
  bool close = false;
  bool minimize = false;
  bool maximize = false;
  bool operator==(const FrameButtons&) const = default;
};
FrameButtons FrameButtonsOf(Window& window);

}  // namespace tessel::testing
