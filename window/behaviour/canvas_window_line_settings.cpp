#include <memory>

#include "document/tessel_picture.h"
#include "platform/answers/modal.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/numeric.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/rectangle.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

// The line width and the line colour. Both stay in force whatever the main tool:
// they outline the pen's shapes and, when outlining is on, the brush's dabs. The
// smear tool outlines with the surface's pen, so it takes neither.

namespace tessel {

void CanvasWindow::linesizeBtn_Action() {
  const std::int32_t index = RaisingIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= linesizeBtn.size()) return;
  for (const auto& b : linesizeBtn) b->SetValue(false);
  const auto& clicked = linesizeBtn[static_cast<std::size_t>(index)];
  clicked->SetValue(true);
  borderSize = ToInt32(Val(clicked->Caption()));
  SetShapeOutlineSize(borderSize);
}

void CanvasWindow::SetShapeOutlineSize(std::int32_t n) {
  // Of the stroke engines only the brush takes it.
  ForEachEngine<kShapeEngines | kStrokeEngines>([n](auto& e) { e.SetBorderSize(n); });
  if (thePicture) thePicture->SetPenSize(n);
  SetRendererPen(n);
}

void CanvasWindow::SetRendererPen(std::int32_t n) {
  Graphics& g = renderer->GetGraphics();
  g.PenWidth = n;
  g.PenHeight = n;
}

bool CanvasWindow::LineColorChooser_MouseDown(std::int32_t, std::int32_t) { return true; }

void CanvasWindow::LineColorChooser_MouseUp(std::int32_t, std::int32_t) {
  if (SelectColor(lineColor, "Please select a new line color...")) LineColorChooser->SetFillColor(lineColor);
  SetLineColor();
}

void CanvasWindow::SetLineColor() {
  ForEachEngine<kShapeEngines | kStrokeEngines>([this](auto& e) { e.SetBorderColor(lineColor); });
  if (thePicture) thePicture->SetPenColor(lineColor);
}

void CanvasWindow::GraySizeBtns(bool disable) {
  for (const auto& b : linesizeBtn) b->SetEnabled(!disable);
}

}  // namespace tessel
