// The Mask menu and the Edit menu's background commands: they change the shown
// picture's layers and background in place. None records an undo step, so the three
// that destroy work ask first.
#include <string_view>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "platform/modal.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

// OK goes on; Cancel (or a closed box) leaves everything as it was.
bool ConfirmedWithoutUndo(std::string_view text) {
  return MsgBox(text, kMsgBoxOKCancel + kMsgBoxStopIcon) == kMsgBoxResultOK;
}

}  // namespace

// The menus keep these commands disabled without a picture or during a recording;
// the checks here only keep a stray call harmless.

bool CanvasWindow::_MaskToggleOnOff_Action() {
  if (!thePicture || drawingToLayer) return false;
  thePicture->ToggleLayerVisibility();
  RefreshPicture();
  return false;
}

bool CanvasWindow::_MaskOpacity_Action() {
  if (!thePicture || !theBrush || drawingToLayer) return false;
  thePicture->SetLayerTransparency(Variant(theBrush->GetTransparency()));
  RefreshPicture();
  LayerControl->ResetStrip();
  return false;
}

bool CanvasWindow::_MaskSetTexture_Action() {
  if (!thePicture || !theBrush || drawingToLayer) return false;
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
  LayerControl->ResetStrip();
  RefreshPicture();
  return false;
}

bool CanvasWindow::_MaskDown_Action() {
  if (!thePicture || drawingToLayer) return false;
  if (thePicture->getlayer() < 2) return false;
  thePicture->LayerDown();
  LayerControl->ResetStrip();
  RefreshPicture();
  return false;
}

bool CanvasWindow::_MaskDuplicate_Action() {
  if (!thePicture || drawingToLayer) return true;
  thePicture->DuplicateLayer();
  // The copy is on top and current; when it could not be made the selection stays.
  currentLayer = thePicture->getlayer();
  LayerControl->SetCurrent(currentLayer);
  UpdateLayerIcon();
  return true;
}

bool CanvasWindow::_MaskDelete_Action() {
  if (!thePicture || drawingToLayer) return false;
  if (thePicture->getlayer() < 1) {
    Beep();
    return false;
  }
  if (!ConfirmedWithoutUndo("Delete this mask layer? ...No undo for this action.")) return false;
  thePicture->DeleteLayer();
  LayerControl->ResetStrip();
  RefreshPicture();
  // The engines must leave the deleted layer for the surface now selected.
  LayerChanged(thePicture->getlayer());
  return false;
}

bool CanvasWindow::_EditClearBackground_Action() {
  if (!thePicture || drawingToLayer) return false;
  if (!ConfirmedWithoutUndo("Clear Background? ...No undo for this action.")) return false;
  thePicture->ClearBackground();
  RefreshPicture();
  LayerControl->ResetStrip();
  return false;
}

bool CanvasWindow::_EditFlattenPicture_Action() {
  if (!thePicture || drawingToLayer) return false;
  if (!ConfirmedWithoutUndo(
          "Flatten picture? ...All mask layers will be blended into Background. No undo for this action."))
    return false;
  auto flat = thePicture->GetPicture();
  if (!flat) {
    // Nothing has changed yet; the layers stay rather than be dropped unblended.
    MsgBox("Picture initialization failed. It is advisable to save and quit");
    return false;
  }
  // The flattened image goes into the background whichever layer was selected:
  // SetBackgroundPicture draws into the current surface.
  thePicture->SelectLayer(0);
  thePicture->SetBackgroundPicture(*flat);
  thePicture->DeleteAllLayers();
  RefreshPicture();
  LayerControl->ResetStrip();
  SetToolGraphics(thePicture);
  return false;
}

}  // namespace tessel
