// The Mask menu and the Edit menu's background commands: they change the shown
// picture's layers and background in place. None records an undo step, so the three
// that destroy work ask first.
#include <cstddef>
#include <string_view>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "platform/answers/modal.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

// OK goes on; Cancel (or a closed box) leaves everything as it was.
bool ConfirmedWithoutUndo(std::string_view text) {
  return MsgBox(text, kMsgBoxOKCancel + kMsgBoxStopIcon) == kMsgBoxResultOK;
}

bool HasLayers(const TesselPicture& p) { return p.getnumoflayers() > 0; }

bool MaskLayerSelected(const TesselPicture& p) { return p.getlayer() >= 1 && p.getlayer() <= p.getnumoflayers(); }

bool HoldsShapes(const TesselPicture& p) {
  const std::int32_t layer = p.getlayer();
  return MaskLayerSelected(p) && p.layers[static_cast<std::size_t>(layer)]->GetShape(0) != nullptr;
}

}  // namespace

// The menus offer these commands only while their conditions hold, but a shortcut can
// reach a handler after the state has changed, so each checks its own again: a
// picture shown, no mask being recorded, and the layers it needs. Every command that
// changes what the document file holds marks the picture modified.

bool CanvasWindow::_MaskToggleOnOff_Action() {
  if (!thePicture || drawingToLayer || !MaskLayerSelected(*thePicture)) return false;
  // Visibility is not saved, so the picture stays as modified as it was.
  thePicture->ToggleLayerVisibility();
  RefreshPicture();
  return false;
}

bool CanvasWindow::_MaskOpacity_Action() {
  if (!thePicture || !theBrush || drawingToLayer || !MaskLayerSelected(*thePicture)) return false;
  // A layer without shapes (as read from a file) is left as it was.
  if (HoldsShapes(*thePicture)) thePicture->setmodified(true);
  thePicture->SetLayerTransparency(Variant(theBrush->GetTransparency()));
  RefreshPicture();
  LayerControl->ResetStrip();
  return false;
}

bool CanvasWindow::_MaskSetTexture_Action() {
  if (!thePicture || !theBrush || drawingToLayer || !MaskLayerSelected(*thePicture)) return false;
  if (HoldsShapes(*thePicture)) thePicture->setmodified(true);
  thePicture->SetLayerTexture(Variant(theBrush->GetTexture()));
  RefreshPicture();
  LayerControl->ResetStrip();
  return false;
}

bool CanvasWindow::_MaskUp_Action() {
  if (!thePicture || drawingToLayer) return false;
  const std::int32_t layer = thePicture->getlayer();
  // The document's LayerUp trusts its caller to keep the background where it is.
  if (layer < 1 || layer >= thePicture->getnumoflayers()) return false;
  thePicture->LayerUp();
  thePicture->setmodified(true);
  LayerControl->ResetStrip();
  RefreshPicture();
  return false;
}

bool CanvasWindow::_MaskDown_Action() {
  if (!thePicture || drawingToLayer) return false;
  if (thePicture->getlayer() < 2 || !MaskLayerSelected(*thePicture)) return false;
  thePicture->LayerDown();
  thePicture->setmodified(true);
  LayerControl->ResetStrip();
  RefreshPicture();
  return false;
}

bool CanvasWindow::_MaskDuplicate_Action() {
  if (!thePicture || drawingToLayer || !MaskLayerSelected(*thePicture)) return true;
  const std::int32_t before = thePicture->getnumoflayers();
  thePicture->DuplicateLayer();
  // When the copy could not be made (the user has been told) the selection stays.
  if (thePicture->getnumoflayers() > before) thePicture->setmodified(true);
  // The copy is on top and current; the strip's selection hands it to the engines.
  currentLayer = thePicture->getlayer();
  LayerControl->SetCurrent(currentLayer);
  UpdateLayerIcon();
  return true;
}

bool CanvasWindow::_MaskDelete_Action() {
  if (!thePicture || drawingToLayer) return false;
  if (!MaskLayerSelected(*thePicture)) {
    Beep();
    return false;
  }
  if (!ConfirmedWithoutUndo("Delete this mask layer? ...No undo for this action.")) return false;
  thePicture->DeleteLayer();
  thePicture->setmodified(true);
  LayerControl->ResetStrip();
  RefreshPicture();
  // The engines must leave the deleted layer for the surface now selected.
  LayerChanged(thePicture->getlayer());
  return false;
}

bool CanvasWindow::_EditClearBackground_Action() {
  if (!thePicture || drawingToLayer || !HasLayers(*thePicture)) return false;
  if (!ConfirmedWithoutUndo("Clear Background? ...No undo for this action.")) return false;
  thePicture->ClearBackground();
  thePicture->setmodified(true);
  RefreshPicture();
  LayerControl->ResetStrip();
  return false;
}

bool CanvasWindow::_EditFlattenPicture_Action() {
  if (!thePicture || drawingToLayer || !HasLayers(*thePicture)) return false;
  if (!ConfirmedWithoutUndo(
          "Flatten picture? ...All mask layers will be blended into Background. No undo for this action."))
    return false;
  auto flat = thePicture->GetPicture();
  if (!flat) {
    // Nothing has changed yet; the layers stay rather than be dropped unblended.
    MsgBox("Picture initialization failed. It is advisable to save and quit");
    return false;
  }
  // The background's earlier undo steps belong to the pixels the flattened image
  // replaces; they go with them.
  thePicture->ReplaceBackground(*flat);
  thePicture->DeleteAllLayers();
  thePicture->setmodified(true);
  RefreshPicture();
  LayerControl->ResetStrip();
  SetToolGraphics(thePicture);
  return false;
}

}  // namespace tessel
