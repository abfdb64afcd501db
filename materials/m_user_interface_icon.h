#pragma once

#include <functional>
#include <memory>

#include "platform/pictures/color.h"
#include "platform/windows/canvas.h"

namespace tessel {

class Picture;

// A picture button of the palette: shows one of two pictures, stretched over the
// whole control, by whether it is selected, and a ring while the pointer hovers
// over it. A click selects it and raises Clicked; only Deselect unselects it, so
// whoever groups buttons into a row deselects the others.
class mUserInterfaceIcon : public Canvas {
 public:
  explicit mUserInterfaceIcon(Window& window) : Canvas(window) {}

  std::shared_ptr<Picture> nonSelectedState;
  std::shared_ptr<Picture> selectedState;
  bool selected = false;
  Color bgColor;
  Color enterTagColor;
  bool tagged = false;
  // While false the button takes no press and shows no hover ring.
  bool alive = true;

  std::function<void()> Clicked;

  bool Event_MouseDown(int x, int y) override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  // The release of a press the button took clicks it wherever the pointer is.
  void Event_MouseUp(int x, int y) override;

  // Unselects and repaints a selected button; nothing otherwise.
  virtual void Deselect();
  // Selects the button, drops the hover ring, repaints and raises Clicked, also on a
  // button already selected or not alive.
  virtual void Click();
  // Nothing is repainted.
  virtual void SetAlive(bool b);

 protected:
  virtual void Repaint();
};

}  // namespace tessel
