// How the shown picture's current surface reaches the view, the engines and the
// layer strip.
#include "document/globals_factories.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

namespace tessel {

// After a change of the picture as a whole (its layers or background): the view and
// the picture's thumbnail in the strip both show it again.
void CanvasWindow::RefreshPicture() {
  if (!thePicture) return;
  renderer->Update(Globals::MakeRect(0, 0, thePicture->getwidth(), thePicture->getheight()));
  UpdatePictureIcon();
}

void CanvasWindow::SetToolGraphics(const std::shared_ptr<TesselPicture>& p) {
  // Every engine needs a surface; without a picture they keep the one they had.
  if (!p) return;
  // Every surface the engines are given draws with the anti-aliasing the last tool
  // switch chose, pictures and layers that came later included.
  p->setoldrenderer(oldRendererOn);
  ForEachEngine<kShapeEngines | kStrokeEngines>([&p](auto& e) { e.SetG(p); });
  ForEachEngine<kMarkerEngine>([&p](auto& e) { e.SetPicture(p); });
}

void CanvasWindow::DiscardFigure() {
  if (NewCurveTool) NewCurveTool->DiscardFigure();
}

void CanvasWindow::UpdateLayerIcon() {
  if (!thePicture) return;
  thePicture->UpdateLayerIcon();
  LayerControl->ResetStrip();
}

void CanvasWindow::LayerChanged(std::int32_t i) {
  if (!thePicture) return;
  thePicture->SelectLayer(i);
  SetToolGraphics(thePicture);
  currentLayer = i;
}

}  // namespace tessel
