#pragma once
// The document window as the program opens it: the application object reads the
// materials the build made beside the program, makes the first picture and opens the
// real window through its accessor.

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "app/bundle_pictures.h"
#include "app/canvas_window_services.h"
#include "document/tessel_picture.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/application_folder.h"
#include "platform/pictures/picture.h"
#include "support/user_input.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"

namespace tessel::testing {

class ProgramWindowTest : public ::testing::Test {
 protected:
  ProgramWindowTest() {
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting(TESSEL_PROGRAM_FOLDER);
    app->windows.CanvasWindow = [] { return std::shared_ptr<CanvasWindowServices>(CanvasWindow()); };
    app->Event_Open();
    w = CanvasWindow();
    ShowAndWait(*w);
  }
  ~ProgramWindowTest() override {
    if (w->IsOpen()) w->CloseWindow();
    w.reset();
    ReleaseCanvasWindow();
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting("");
  }

  std::shared_ptr<TesselPicture> Shown() const { return app->CurrentPicture(); }

  // A press, drags through the points and a release on the view, at view pixels.
  void Stroke(std::initializer_list<std::pair<int, int>> points) {
    auto it = points.begin();
    PressOn(*w->renderer, it->first, it->second);
    int x = it->first, y = it->second;
    for (++it; it != points.end(); ++it) {
      x = it->first;
      y = it->second;
      MoveOn(*w->renderer, x, y);
    }
    ReleaseOn(*w->renderer, x, y);
  }

  // The view pixel over picture pixel (x, y).
  std::pair<int, int> ViewOf(int x, int y) const {
    const mPoint v = w->renderer->GetRendererCoordinates(x, y);
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
  }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  std::shared_ptr<class App> app = std::make_shared<class App>(0, nullptr);
  std::shared_ptr<class CanvasWindow> w;
};

}  // namespace tessel::testing
