// Recording a mask layer: while the Record Mask button is pressed the engines paint
// into a temporary one-surface copy of the picture's flattened image, and every dab
// or pen shape is also kept as a copy of its brush. Releasing the button turns the
// kept brushes into the shapes of a new layer of the real picture, whose mask they
// cut out and whose pixels are what was painted.
#include <algorithm>
#include <memory>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "document/mask_layer_replay.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_user_interface_icon.h"
#include "platform/answers/modal.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/windows/bevel_button.h"
#include "tools/strokes/m_brush_paint_engine.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

constexpr std::int32_t kDrawingResolution = 72;

// The picture the recording paints on: a copy of the real picture's flattened image
// as the background (and undo snapshot, made from the background itself, so the
// stop can take it) of a new 72 dpi document of its size and name. Empty when
// either cannot be made.
std::shared_ptr<TesselPicture> NewLayerDrawingPicture(TesselPicture& real) {
  auto copy = Picture::New(real.getwidth(), real.getheight());
  auto flat = real.GetPicture();
  if (!copy || !flat) return nullptr;
  copy->GetGraphics().DrawPicture(*flat, 0, 0);
  auto drawing = std::make_shared<TesselPicture>(copy, kDrawingResolution, real.getname());
  if (drawing->geterror()) return nullptr;
  return drawing;
}

}  // namespace

void CanvasWindow::maskbtn_Action() { RecordMaskClicked(maskbtn->Value()); }

void CanvasWindow::RecordMaskClicked(bool on) {
  if (on) {
    // Set first: the drawing picture is shown without the layer strip following it.
    drawingToLayer = true;
    // Refused as a whole, for want of memory too: the button springs back and nothing
    // else has changed.
    UnlessKept refused([this] {
      drawingToLayer = false;
      maskbtn->SetValue(false);
    });
    if (thePicture && !AddLayer()) {
      Beep();
      return;
    }
    refused.Keep();
    // A repeated stroke would paint many dabs under one stored brush.
    if (RepeatStrokeBtn->Visible() && RepeatStrokeBtn->Value()) {
      RepeatStrokeBtn->SetValue(false);
      BrushTool->SetRepeatingstroke(false);
    }
    SetShapeOutlineSize(1);
    GraySizeBtns(true);
    for (const auto& button : maintoolbtn) button->SetAlive(false);
    return;
  }

  drawingToLayer = false;
  std::shared_ptr<TesselPicture> real;
  {
    // A stop refused before the layer has taken the recording leaves it going on,
    // its button pressed again, to be stopped once there is room.
    UnlessKept refused([this] {
      drawingToLayer = true;
      maskbtn->SetValue(true);
    });
    real = TakeRecordingIntoLayer();
    refused.Keep();
  }
  // From here the recording is over and nothing of it can be lost: what is refused
  // now is only the showing of its layer, which the next change of the view redoes.
  SetShapeOutlineSize(borderSize);
  GraySizeBtns(false);
  for (const auto& button : maintoolbtn) button->SetAlive(true);
  if (real) ShowLayerTaken(real);
}

void CanvasWindow::EndMaskRecording() {
  if (!drawingToLayer) return;
  maskbtn->SetValue(false);
  RecordMaskClicked(false);
}

bool CanvasWindow::AddLayer() {
  class App* app = App();
  if (!thePicture || !app) return false;
  const std::shared_ptr<TesselPicture> real = thePicture;
  // Without the memory for it the start is refused (want_of_memory.h).
  auto drawing = MadeOrRefused(NewLayerDrawingPicture(*real));
  const std::int32_t layers = real->getnumoflayers();
  real->AddLayer();
  // A layer that could not be made has been reported.
  if (real->getnumoflayers() == layers) return false;
  UnlessKept layerTakenBack([&real] { real->DeleteLayer(); });
  LayerControl->ResetStrip();
  layerTakenBack.Keep();

  // Both pictures are kept by identity: the stop replays into this very picture and
  // takes this very drawing picture out of the open pictures.
  layerTargetPicture = real;
  LayerDrawingPicture = drawing;
  app->thePictures.push_back(drawing);
  SetPicture(drawing);
  // Shapes are recorded filled and without outline. Through its button, so the panel
  // shows the mode in force.
  if (outlineAndFillType != ToolKeywords::kFill) {
    if (auto fill = ToolKeywords::IndexOf(ToolKeywords::kFillKinds, ToolKeywords::kFill))
      outlinefillbtn[*fill]->Click();
  }
  shapesToAddToLayer.clear();
  shapesToAddToLayerBlack = {};
  return true;
}

void CanvasWindow::AddShapeToLayer(const std::shared_ptr<mBrush>& b) {
  if (b) RecordShapeCopy(*b, shapesToAddToLayer, shapesToAddToLayerBlack);
}

std::shared_ptr<TesselPicture> CanvasWindow::TakeRecordingIntoLayer() {
  const std::shared_ptr<TesselPicture> real = layerTargetPicture;
  const std::shared_ptr<TesselPicture> drawing = LayerDrawingPicture;
  if (!real || !drawing) return nullptr;
  // The drawing picture has its background only, so that is its flattened image;
  // the layer takes it. Done before anything else changes, since only this needs
  // memory: refused, the recording stands as it was.
  ReplayIntoCurrentLayer(*real, shapesToAddToLayer, *drawing, &shapesToAddToLayerBlack);

  // Then the drawing picture goes, and the recording with it.
  layerTargetPicture = nullptr;
  LayerDrawingPicture = nullptr;
  if (class App* app = App()) {
    auto& open = app->thePictures;
    open.erase(std::remove(open.begin(), open.end(), drawing), open.end());
  }
  // The new layer is work the document file will hold; without shapes it goes.
  if (shapesToAddToLayer.empty())
    real->DeleteLayer();
  else
    real->setmodified(true);
  return real;
}

void CanvasWindow::ShowLayerTaken(const std::shared_ptr<TesselPicture>& real) {
  SetPicture(real);
  if (shapesToAddToLayer.empty()) {
    LayerControl->ResetStrip();
    RefreshPicture();
  }
  currentLayer = real->getlayer();
  LayerControl->SetCurrent(currentLayer);
  UpdateLayerIcon();
}

}  // namespace tessel
