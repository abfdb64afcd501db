#pragma once
// What a window asks of the window system, read back for tests.

#include <memory>

namespace tessel {
class Control;
class Picture;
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

// What the window system has been given to show of the control: its part of its
// window's backing store as last painted (nothing is painted for the asking).
// Empty when the window has no backing store yet.
std::shared_ptr<Picture> OnTheScreen(Control& control);

}  // namespace tessel::testing
