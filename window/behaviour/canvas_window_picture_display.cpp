#include <memory>
#include <string>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"

// Showing a picture: the one switch that the view, the engines, the layer strip, the
// title and the new-picture values follow.

namespace tessel {

void CanvasWindow::SetPicture(const std::shared_ptr<TesselPicture>& p) {
  if (!p) return;
  thePicture = p;
  // The marker paints into the auxiliary layer of whichever picture is shown, so
  // that layer shows while the marker is the tool, on every picture.
  p->SetAuxiliaryLayerOn(mainTool == ToolKeywords::kMarker);
  renderer->SetPicture(p);
  renderer->CenterPicture();
  SetToolGraphics(p);
  // While a mask is recorded the shown picture is the temporary one, and the layer
  // strip stays on the real picture's thumbnails.
  if (!drawingToLayer) {
    LayerIcons = p->layericons;
    LayerControl->SetList(LayerIcons);
    LayerControl->ResetStrip();
  }
  SetWindowTitle();
  if (class App* app = App()) {
    app->lastPictureWidth = p->getwidth();
    app->lastPictureHeight = p->getheight();
    app->lastPictureResolution = p->getresolution();
  }
}

void CanvasWindow::SetWindowTitle() {
  if (thePicture) SetTitle("Tessel 6 - " + thePicture->getname());
}

std::shared_ptr<Picture> CanvasWindow::GetPicture() { return thePicture ? thePicture->GetPicture() : nullptr; }

bool CanvasWindow::GetModified() { return thePicture && thePicture->getmodified(); }

void CanvasWindow::SetModified(bool b) {
  if (thePicture) thePicture->setmodified(b);
}

std::string CanvasWindow::GetTool() { return mainTool; }
std::string CanvasWindow::GetColorType() { return colorType; }
std::string CanvasWindow::GetTransparencyType() { return transparencyType; }
bool CanvasWindow::GetDrawingToLayer() { return drawingToLayer; }
double CanvasWindow::GetMagnification() { return magnification; }

bool CanvasWindow::GetLayerVisibility() { return thePicture && thePicture->GetLayerVisibility(); }

}  // namespace tessel
