#pragma once

#include <functional>
#include <string>

#include "platform/windows/text_control.h"

namespace tessel {

// A standard push button. A click raises Action. Return and Enter press the
// window's default button, Escape its cancel button, when that button is visible
// and enabled and the key was not taken by the window's KeyDown or a field.
class PushButton : public TextControl {
 public:
  explicit PushButton(Window& window);

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }

  // Presses the button as a click does: raises Action unless it is disabled.
  void Push();

  std::function<void()> Action;
  virtual void Event_Action();

 private:
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace tessel
