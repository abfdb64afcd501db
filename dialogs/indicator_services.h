#pragma once

#include <memory>

namespace tessel {

class mRenderer;

// What the coordinate window reads from the document window, which implements this
// beside CanvasWindowServices; the coordinate window finds it through the
// application's document window accessor.
class IndicatorServices {
 public:
  virtual ~IndicatorServices() = default;

  // The pointer in the document window's content pixels.
  virtual int PointerX() = 0;
  virtual int PointerY() = 0;
  // The window's magnification, 1.0 for 100 %.
  virtual double GetMagnification() = 0;
  // The picture view, placed in the document window.
  virtual std::shared_ptr<mRenderer> Renderer() = 0;
  // While true the view reports its presses and releases to Indicator()->setmouse.
  virtual void SetIndicatorVisible(bool visible) = 0;
};

}  // namespace tessel
