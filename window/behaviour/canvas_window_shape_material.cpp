#include <string>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "platform/windows/static_text.h"
#include "window/form/canvas_window.h"

// The brush shape as a material: only the stroke brush takes it (the shape tools'
// brush takes the figure last drawn), and the shape box shows it.

namespace tessel {

void CanvasWindow::ShapeChanged(const Variant& v) {
  if (theBrush) theBrush->ChangeShape(v);
  RefreshShapeBox();
}

// A shape from the strip enters at its own size and angle, so the size, rotation and
// flip settings go back to match it.
void CanvasWindow::ShapeControl_ItemClicked(const Variant& item, std::int32_t index) {
  if (class App* app = App()) SetShapesOrigin(shapeType == ToolKeywords::kVector ? app->shapes : app->pictureshapes);
  ShapeNumber->SetText(std::to_string(index));
  ShapeChanged(item);
  ShapeReset();
}

}  // namespace tessel
