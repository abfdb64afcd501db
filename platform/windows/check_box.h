#pragma once

#include <functional>
#include <string>

#include "platform/windows/text_control.h"

namespace tessel {

// A check box with its caption. Action is raised after every change of its Value,
// whether by a click or by SetValue; setting the Value it already has raises nothing.
class CheckBox : public TextControl {
 public:
  explicit CheckBox(Window& window);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  bool Value() const;
  void SetValue(bool checked);

  std::function<void()> Action;
  virtual void Event_Action();

 private:
  std::string caption_;
};

}  // namespace tessel
