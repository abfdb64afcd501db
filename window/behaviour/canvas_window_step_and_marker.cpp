#include <string>

#include "platform/windows/static_text.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

// Two settings of the brush panel's neighbourhood: the step, the pointer travel
// between two dabs of the brush and smear tools, and the marker's width. Both live
// on in the engines (and the marker's also in the window, which gives it to the
// marker again whenever the marker is chosen).

namespace tessel {

void CanvasWindow::Slider_Step_Dragging(std::int32_t value) { steptext->SetText(std::to_string(value)); }
void CanvasWindow::Slider_Step_ValueChanged(std::int32_t value) { SetToolStep(value); }

void CanvasWindow::SetToolStep(std::int32_t step) {
  steptext->SetText(std::to_string(step));
  ForEachEngine<kStrokeEngines>([step](auto& e) { e.SetStep(step); });
}

void CanvasWindow::markersizeslider_Dragging(std::int32_t value) { markersizetext->SetText(std::to_string(value)); }
void CanvasWindow::markersizeslider_ValueChanged(std::int32_t value) { MarkerSizeChanged(value); }

void CanvasWindow::MarkerSizeChanged(std::int32_t size) {
  markerSize = size;
  MarkerTool->SetSize(size);
}

}  // namespace tessel
