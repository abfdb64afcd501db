#pragma once
// The document window built from its form (without its open event) beside an
// application object, showing a small picture, with scripted answers for every
// modal call.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/app.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"
#include "window/form/canvas_window.h"

namespace tessel::testing {

// The window with its state at hand.
class OpenedWindow : public CanvasWindow {
 public:
  using CanvasWindow::colorType;
  using CanvasWindow::currentLayer;
  using CanvasWindow::drawingToLayer;
  using CanvasWindow::theBigShape;
  using CanvasWindow::theBrush;
  using CanvasWindow::thePicture;
  using CanvasWindow::transparencyType;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    app->windows.CanvasWindow = [this] { return window; };
    window->Layout();
    window->CreateControls();
    // The picture strip shows the open pictures' thumbnails, as after the open event.
    app->thePictureIcons = std::make_shared<mMaterialList>();
    window->PictureControl->SetList(app->thePictureIcons);
  }

  // An 8 x 6 document whose background pixel (x, y) is Ramp(x, y).
  static std::shared_ptr<TesselPicture> RampPicture(std::int32_t resolution = 72) {
    auto p = std::make_shared<TesselPicture>(8, 6, resolution, "ramp");
    auto bg = p->GetCanvas();
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) bg->SetPixel(x, y, Ramp(x, y));
    return p;
  }
  static Color Ramp(int x, int y) {
    return Color(static_cast<std::uint8_t>(10 + 30 * x), static_cast<std::uint8_t>(20 + 40 * y),
                 static_cast<std::uint8_t>(200 - 7 * x - 11 * y));
  }

  // Adds a layer of colour c that shows through its mask in the rectangle only.
  static void AddLayerShowing(TesselPicture& p, Color c, int x, int y, int w, int h) {
    p.AddLayer();
    auto layer = p.layers.back();
    Graphics& g = layer->GetGraphics();
    g.ForeColor = c;
    g.FillRect(0, 0, layer->Width(), layer->Height());
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) layer->theMask->SetPixel(i, j, Color(0, 0, 0));
  }

  // Shows p as the window does: the picture is open and current, and the layer
  // strip shows its layer icons.
  void Show(const std::shared_ptr<TesselPicture>& p) {
    app->thePictures.push_back(p);
    app->thePictureIcons->append(Variant(Picture::New(30, 30)));
    ShowAgain(static_cast<std::int32_t>(app->thePictures.size()) - 1);
  }
  // Makes open picture i current and shown again.
  void ShowAgain(std::int32_t i) {
    auto p = app->thePictures.at(static_cast<std::size_t>(i));
    app->currentPicture = i;
    window->thePicture = p;
    window->LayerIcons = p->layericons;
    window->LayerControl->SetList(p->layericons);
    window->LayerControl->ResetStrip();
  }

  static bool SamePixels(const Picture& a, const Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if ((a.ConstScanLine(y)[x] & 0xFFFFFFu) != (b.ConstScanLine(y)[x] & 0xFFFFFFu)) return false;
    return true;
  }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  std::shared_ptr<class App> app = std::make_shared<class App>(0, nullptr);
  std::shared_ptr<OpenedWindow> window = std::make_shared<OpenedWindow>();
};

}  // namespace tessel::testing
