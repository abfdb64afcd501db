#pragma once

#include "platform/pictures/pixel_rect.h"
#include "platform/runtime/object.h"

namespace tessel {

// Something with a place and a size: a window on the screen, a control on its window.
// Each setter changes one value and goes through SetBounds.
class Bounded : public Object {
 public:
  virtual PixelRect Bounds() const = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;

  int Left() const { return Bounds().left; }
  int Top() const { return Bounds().top; }
  int Width() const { return Bounds().width; }
  int Height() const { return Bounds().height; }
  void SetLeft(int left) {
    const PixelRect b = Bounds();
    SetBounds(left, b.top, b.width, b.height);
  }
  void SetTop(int top) {
    const PixelRect b = Bounds();
    SetBounds(b.left, top, b.width, b.height);
  }
  void SetWidth(int width) {
    const PixelRect b = Bounds();
    SetBounds(b.left, b.top, width, b.height);
  }
  void SetHeight(int height) {
    const PixelRect b = Bounds();
    SetBounds(b.left, b.top, b.width, height);
  }
};

}  // namespace tessel
