#pragma once

#include <memory>

#include "app/canvas_window_services.h"
#include "dialogs/indicator_services.h"
#include "platform/windows/window.h"

namespace tessel {

class mMaterialControl;

// The document window as the application object sees it. The window names its strips
// ColorControl, ShapeControl and so on, and a field cannot override a function of the
// same name, so the strip accessors of the services interface are answered here,
// through one function the window gives.
class CanvasWindowBase : public Window,
                         public CanvasWindowServices,
                         public IndicatorServices,
                         public std::enable_shared_from_this<CanvasWindowBase> {
 public:
  enum class Strip { Picture, Color, Shape, Texture, Transparency, Brush };

  std::shared_ptr<Window> GetWindow() override { return shared_from_this(); }

  std::shared_ptr<mMaterialControl> PictureControl() override { return StripControl(Strip::Picture); }
  std::shared_ptr<mMaterialControl> ColorControl() override { return StripControl(Strip::Color); }
  std::shared_ptr<mMaterialControl> ShapeControl() override { return StripControl(Strip::Shape); }
  std::shared_ptr<mMaterialControl> TextureControl() override { return StripControl(Strip::Texture); }
  std::shared_ptr<mMaterialControl> TransparencyControl() override { return StripControl(Strip::Transparency); }
  std::shared_ptr<mMaterialControl> BrushControl() override { return StripControl(Strip::Brush); }

  // The coordinate window reads the pointer in the window's content pixels.
  int PointerX() override { return MouseX(); }
  int PointerY() override { return MouseY(); }

 protected:
  virtual std::shared_ptr<mMaterialControl> StripControl(Strip strip) const = 0;
};

}  // namespace tessel
