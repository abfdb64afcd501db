// Picking a layer in the layer strip: the picked layer becomes the picture's current
// surface, which every engine then draws on.
#include <string>

#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "platform/answers/modal.h"
#include "platform/windows/static_text.h"
#include "window/form/canvas_window.h"

namespace tessel {

void CanvasWindow::LayerControl_ItemClicked(const Variant&, std::int32_t index) {
  // While a mask is recorded the engines draw on the temporary picture, whose one
  // surface must stay theirs.
  if (drawingToLayer) {
    Beep();
    // The strip marked the clicked layer before asking; the mark goes back to the
    // layer being recorded.
    if (layerTargetPicture) LayerControl->MarkCurrent(layerTargetPicture->getlayer());
    return;
  }
  LayerNumber->SetText(std::to_string(index));
  LayerChanged(index);
}

}  // namespace tessel
