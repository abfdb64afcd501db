#pragma once
// The real document window opened by the application object on the materials the
// build made beside the program, with the window's material state in reach and a
// marker engine that notes the colours and opacities it is given.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/bundle_pictures.h"
#include "app/canvas_window_services.h"
#include "brushes/m_brush.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/application_folder.h"
#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"
#include "platform/windows/canvas.h"
#include "platform/windows/static_text.h"
#include "support/user_input.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"

namespace tessel::testing {

// The window itself, its protected state made reachable for the checks.
class MaterialsWindow : public CanvasWindow {
 public:
  using CanvasWindow::colorType;
  using CanvasWindow::currentTool;
  using CanvasWindow::currentTransparency;
  using CanvasWindow::drawingToLayer;
  using CanvasWindow::drawtooltype;
  using CanvasWindow::mainTool;
  using CanvasWindow::mustShowTwoColors;
  using CanvasWindow::shapeRotation;
  using CanvasWindow::shapeSize;
  using CanvasWindow::shapesOrigin;
  using CanvasWindow::theBigShape;
  using CanvasWindow::theBrush;
  using CanvasWindow::transparencyType;

  using CanvasWindow::ColorChanged;
  using CanvasWindow::FigureEngine;
  using CanvasWindow::TextureChanged;
  using CanvasWindow::TransparencyChanged;
};

// Notes what the window gives the marker, and passes it on.
class NotingMarker : public mMarkerPaintingEngine {
 public:
  void SetColor(Color c) override {
    colours.push_back(c);
    mMarkerPaintingEngine::SetColor(c);
  }
  void SetTransparency(Color c) override {
    opacities.push_back(c);
    mMarkerPaintingEngine::SetTransparency(c);
  }
  std::vector<Color> colours;
  std::vector<Color> opacities;
};

class MaterialsTest : public ::testing::Test {
 protected:
  MaterialsTest() {
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting(TESSEL_PROGRAM_FOLDER);
    w->Layout();
    w->CreateControls();
    app->windows.CanvasWindow = [this] { return std::shared_ptr<CanvasWindowServices>(w); };
    app->Event_Open();
    ShowAndWait(*w);
  }
  ~MaterialsTest() override {
    if (w->IsOpen()) w->CloseWindow();
    w.reset();
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting("");
  }

  // Puts the noting marker in the real one's place.
  std::shared_ptr<NotingMarker> NoteMarker() {
    auto marker = std::make_shared<NotingMarker>();
    w->MarkerTool = marker;
    return marker;
  }

  // Exactly the selected buttons of a row, by index.
  static std::vector<int> Selected(const std::vector<std::shared_ptr<mUserInterfaceIcon>>& row) {
    std::vector<int> out;
    for (std::size_t i = 0; i < row.size(); ++i)
      if (row[i]->selected) out.push_back(static_cast<int>(i));
    return out;
  }

  // A 6 x 6 picture whose four 3 x 3 quarters are the colours given (wide enough
  // that a smooth stretch keeps each quarter's middle pure).
  static std::shared_ptr<Picture> Quarters(Color tl, Color tr, Color bl, Color br) {
    auto p = Picture::New(6, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) p->SetPixel(x, y, y < 3 ? (x < 3 ? tl : tr) : (x < 3 ? bl : br));
    return p;
  }

  // A press, drags through the points and a release on the view, at the view
  // pixels over the picture pixels given.
  void StrokeOverPicture(std::initializer_list<std::pair<int, int>> points) {
    const auto view = [this](std::pair<int, int> p) {
      const mPoint v = w->renderer->GetRendererCoordinates(p.first, p.second);
      return std::pair<int, int>(static_cast<int>(v.x), static_cast<int>(v.y));
    };
    auto it = points.begin();
    auto at = view(*it);
    PressOn(*w->renderer, at.first, at.second);
    for (++it; it != points.end(); ++it) {
      at = view(*it);
      MoveOn(*w->renderer, at.first, at.second);
    }
    ReleaseOn(*w->renderer, at.first, at.second);
  }

  static Color BoxPixel(Canvas& box, int x, int y) { return box.BackingPicture()->Pixel(x, y); }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  std::shared_ptr<class App> app = std::make_shared<class App>(0, nullptr);
  std::shared_ptr<MaterialsWindow> w = std::make_shared<MaterialsWindow>();
};

}  // namespace tessel::testing
