#include <memory>
#include <string>

#include "app/app.h"
#include "brushes/m_brush.h"
#include "platform/modal.h"
#include "platform/static_text.h"
#include "window/form/canvas_window.h"

// A stored selection chosen in its strip becomes the stroke brush: its transparency,
// texture and colour pictures and its shape, with the shape settings reset. The
// colour and transparency sources, the marker and the other strips stay as they were.

namespace tessel {

void CanvasWindow::BrushControl_ItemClicked(const Variant& item, std::int32_t index) {
  // While a mask layer is recorded the brush must stay the one the layer records.
  if (drawingToLayer) {
    Beep();
    return;
  }
  const auto stored = item.As<mBrush>();
  if (!stored) return;
  if (class App* app = App()) SetShapesOrigin(app->brushes);
  TransparencyChanged(Variant(stored->GetTransparency()));
  TextureChanged(Variant(stored->GetTexture()));
  ColorChanged(Variant(stored->GetColor()));
  ShapeChanged(stored->GetShape());
  ShapeReset();
  brushNumber->SetText(std::to_string(index));
}

void CanvasWindow::BrushChanged(const Variant& v) {
  if (const auto stored = v.As<mBrush>(); stored && theBrush) theBrush->CopyBrush(*stored);
}

}  // namespace tessel
