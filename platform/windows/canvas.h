#pragma once

#include <functional>
#include <memory>

#include "platform/pictures/color.h"
#include "platform/windows/control.h"

namespace tessel {

class Graphics;
class Picture;
class Window;

// A control that shows a picture of its own size, its backing picture. Whatever is
// drawn with its Graphics is in that picture when the call returns (so what a
// control draws can be read back), and the screen catches up by itself as soon as
// the program waits for input or yields.
//
// Events, answered by overriding the Event_ methods or by setting the matching
// member (an event with neither is skipped):
// - Open: see Control.
// - Paint: draw everything; raised once the canvas is first shown, after each change
//   of size (the backing picture is then new, with the old one's pixels at its
//   top-left corner and its pen and switches), and by Refresh and Invalidate.
// - MouseDown (x, y) for a press of the main button: true takes the press, so that
//   press's MouseDrag events and its MouseUp come to this control wherever the
//   pointer goes; false ends the press there, with no drag or release.
// - MouseEnter, MouseMove (x, y) and MouseExit while the pointer hovers, no button
//   held.
// x and y are in control pixels from the control's top-left corner.
class Canvas : public Control {
 public:
  explicit Canvas(Window& window);
  ~Canvas() override;

  // The backing picture's drawing context; it changes with the control's size.
  tessel::Graphics& GetGraphics();
  std::shared_ptr<Picture> BackingPicture() const { return picture_; }

  // The platform's erase: fills the rectangle (control pixels) with what lies behind
  // the canvas on its window, the fill of the Rectangle it stands on or else the
  // window's own colour, so erased parts look like the canvas's surroundings.
  void EraseRect(int x, int y, int width, int height);
  Color EraseColor() const;

  // Makes the backing picture for the control's size if it could not be made when the
  // size changed (short of memory: the old one stays meanwhile), raising Paint then.
  void CatchUpWithSize();

  // Raises Paint now.
  void Refresh();
  // Raises Paint when the run loop is next idle and the canvas is visible.
  void Invalidate();

  std::function<void(tessel::Graphics& g)> Paint;
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;
  std::function<void(int x, int y)> MouseUp;
  std::function<void()> MouseEnter;
  std::function<void(int x, int y)> MouseMove;
  std::function<void()> MouseExit;

  virtual void Event_Paint(tessel::Graphics& g);
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_MouseDrag(int x, int y);
  virtual void Event_MouseUp(int x, int y);
  virtual void Event_MouseEnter();
  virtual void Event_MouseMove(int x, int y);
  virtual void Event_MouseExit();

 private:
  void SizeChanged() override;

  std::shared_ptr<Picture> picture_;
};

}  // namespace tessel
