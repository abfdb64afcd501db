#pragma once

#include <functional>

#include "platform/pictures/color.h"
#include "platform/windows/control.h"

namespace tessel {

// A filled rectangle with a border: BorderWidth pixels inside its bounds, the top
// and left edges in TopLeftColor, the bottom and right ones in BottomRightColor.
// A new rectangle is white with a one-pixel black border. It can hold other
// controls (see Control::SetContainer).
//
// MouseDown (x, y) for a press of the main button: true takes the press, so that its
// MouseUp comes to this rectangle wherever the pointer is let go; false ends it.
// x and y are in control pixels.
class Rectangle : public Control {
 public:
  explicit Rectangle(Window& window);
  ~Rectangle() override;

  Color FillColor() const { return fill_; }
  void SetFillColor(Color color);
  int BorderWidth() const { return borderWidth_; }
  // Widths below zero count as zero.
  void SetBorderWidth(int width);
  Color TopLeftColor() const { return topLeft_; }
  void SetTopLeftColor(Color color);
  Color BottomRightColor() const { return bottomRight_; }
  void SetBottomRightColor(Color color);

  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseUp;

  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_MouseUp(int x, int y);

 private:
  void Repaint();

  Color fill_ = Color(255, 255, 255);
  int borderWidth_ = 1;
  Color topLeft_;
  Color bottomRight_;
};

}  // namespace tessel
