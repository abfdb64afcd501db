#pragma once

#include "platform/windows/control.h"

namespace tessel {

// A one-pixel dividing line along the control's longer side: horizontal when it is
// at least as wide as high, vertical otherwise. It can hold other controls.
class Separator : public Control {
 public:
  explicit Separator(Window& window);
  bool Horizontal() const { return Width() >= Height(); }

 private:
  void SizeChanged() override;
};

}  // namespace tessel
