#pragma once

#include <string>

#include "platform/windows/text_control.h"

namespace tessel {

// A framed group with an optional caption; it holds the controls placed in it (see
// Control::SetContainer).
class GroupBox : public TextControl {
 public:
  explicit GroupBox(Window& window);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

 private:
  std::string caption_;
};

}  // namespace tessel
