#include "brushes/m_brush.h"
#include "window/form/canvas_window.h"

// The brush shape as a material: only the stroke brush takes it (the shape tools'
// brush takes the figure last drawn), and the shape box shows it.

namespace tessel {

void CanvasWindow::ShapeChanged(const Variant& v) {
  if (theBrush) theBrush->ChangeShape(v);
  RefreshShapeBox();
}

}  // namespace tessel
