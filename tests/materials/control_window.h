#pragma once
// A hidden, opened window to place palette controls on, and a log of raised events.

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/window.h"

namespace tessel::testing {

// Makes a control of kind T on a window at (0, 0) with the given size, then opens
// the window so the control has seen its Open event.
template <class T>
std::shared_ptr<T> OpenedControl(Window& window, int width, int height) {
  auto control = std::make_shared<T>(window);
  control->SetBounds(0, 0, width, height);
  window.OpenWindow();
  return control;
}

}  // namespace tessel::testing
