#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "dialogs/indicator.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "platform/answers/modal.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/random.h"
#include "platform/windows/bevel_button.h"
#include "tools/tool_dispatch.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

// The road from the view to the current engine and back: each engine's repaints go
// straight to the view, each finished stroke or shape becomes one undo step and
// refreshes the two thumbnails.

namespace tessel {

// --- The view's presses -----------------------------------------------------------

void CanvasWindow::renderer_NewMouseDown(const mPoint& p) {
  if (!thePicture) return;
  // The open coordinate window shows whether the button is down.
  if (indicatorVisible) Indicator()->setmouse(true);
  DispatchToTool(thePicture.get(), currentTool.get(), ToolCall::MouseDown, p);
}

void CanvasWindow::renderer_NewMouseDrag(const mPoint& p) {
  DispatchToTool(thePicture.get(), currentTool.get(), ToolCall::MouseDrag, p);
}

void CanvasWindow::renderer_NewMouseUp(const mPoint& p) {
  if (!thePicture) return;
  DispatchToTool(thePicture.get(), currentTool.get(), ToolCall::MouseUp, p);
  if (indicatorVisible) Indicator()->setmouse(false);
}

void CanvasWindow::renderer_ColorPicked(Color c) { ColorChanged(Variant(c)); }

// --- Repaints ---------------------------------------------------------------------

namespace {

// The part of a repaint on the picture, in the whole pixels the view's repaint takes
// from it. Around the picture the view shows the pane behind it, which a repaint
// reaching past the picture's edge would cover with the composite's own grey.
mRect OnThePicture(const mRect& r, const TesselPicture& picture) {
  const std::int64_t x = ToInt32(r.x), y = ToInt32(r.y);
  const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(x + ToInt32(r.w), picture.getwidth());
  const std::int64_t bottom = std::min<std::int64_t>(y + ToInt32(r.h), picture.getheight());
  if (right <= left || bottom <= top) return mRect{};
  return mRect{double(left), double(top), double(right - left), double(bottom - top)};
}

// The undo ring records no step for a rectangle without area; a recorded mask keeps
// no brush for it either, so every kept brush has its step.
bool RecordsAStep(const mRect& r) { return ToInt32(r.w) >= 1 && ToInt32(r.h) >= 1; }

}  // namespace

// Live strokes, finished shapes, undo and redo all repaint the view here.
void CanvasWindow::UpdateRenderer(const mRect& r) { renderer->Update(thePicture ? OnThePicture(r, *thePicture) : r); }

void CanvasWindow::BrushTool_UpdateDisplay(const mRect& r, bool moved) {
  if (drawingToLayer && RecordsAStep(r)) {
    // Every dab of a recorded mask is a brush of the new layer and an undo step.
    theBrush->Setxy(ToInt32(r.x + 1.0), ToInt32(r.y + 1.0));
    AddShapeToLayer(theBrush);
    MakeUndoBuffer(r);
  }
  UpdateRenderer(r);
  if (moved) RandomizeBrushShape();
}

void CanvasWindow::SmearTool_UpdateDisplay(const mRect& r) {
  UpdateRenderer(r);
  if (randomRotation) {
    std::int32_t v;
    if (rndRotationEnd < rndRotationStart) {
      v = RandomInRange(rndRotationStart - 360, rndRotationEnd);
      if (v < 0) v += 360;
    } else {
      v = RandomInRange(rndRotationStart, rndRotationEnd);
    }
    ShapeRotationChanged(v);
  }
  if (randomSize) ShapeSizeChanged(static_cast<double>(RandomInRange(rndSizeStart, rndSizeEnd)));
}

// --- Finished strokes and shapes -----------------------------------------------------

void CanvasWindow::MakeUndoBuffer(const mRect& r) {
  if (thePicture) thePicture->MakeUndoBuffer(r);
}

void CanvasWindow::SetOldRenderer(bool on) {
  oldRendererOn = on;
  if (thePicture) thePicture->setoldrenderer(on);
}

void CanvasWindow::BrushTool_NewStroke(const mRect& r, bool moved) {
  mRect recorded = r;
  if (randomSize) {
    // Dabs of a random size may reach beyond the rectangle the engine reports.
    const double margin = rndSizeEnd;
    recorded = mRect{r.x - margin, r.y - margin, r.w + 2.0 * margin, r.h + 2.0 * margin};
  }
  if (!drawingToLayer) MakeUndoBuffer(recorded);
  UpdateLayerIcon();
  UpdatePictureIcon();
  if (!moved) RandomizeBrushShape();
}

// What a stroke engine's finish does, for every stroke tool but the brush, whose dabs
// a mask recording keeps (above): the stroke is one undo step, also while a mask is
// recorded, and the thumbnails follow.
void CanvasWindow::StrokeFinished(const mRect& r) {
  MakeUndoBuffer(r);
  UpdateLayerIcon();
  UpdatePictureIcon();
}

// What every shape engine's finish does; the figures they hand along are not needed.
void CanvasWindow::ShapeFinished(const mRect& r) {
  if (drawingToLayer && RecordsAStep(r)) AddShapeToLayer(theBigShape);
  UpdateRenderer(r);
  MakeUndoBuffer(r);
  UpdateLayerIcon();
  UpdatePictureIcon();
}

void CanvasWindow::NewCurveTool_NewShape(const mRect& r, const std::shared_ptr<FigureShape>&) { ShapeFinished(r); }
void CanvasWindow::FreeTool_NewShape(const mRect& r, const Variant&) { ShapeFinished(r); }
void CanvasWindow::FreeTool_NewSelection() { NewSelection(); }

void CanvasWindow::NewSelection() {
  auto stored = std::make_shared<mBrush>();
  stored->CopyBrush(*theSelectionBrush);
  BrushControl->AppendToList(Variant(stored));
  BrushControl->SetCurrent(BrushControl->GetUbound());
}

// --- Undo and redo -----------------------------------------------------------------

bool CanvasWindow::_EditUndo_Action() {
  if (!thePicture) return false;
  const bool undoing = thePicture->CanUndo();
  UpdateRenderer(thePicture->UndoAction());
  // A stored dab or shape of a recorded mask leaves with its undo step, and only then.
  if (drawingToLayer && undoing && !shapesToAddToLayer.empty()) shapesToAddToLayer.pop_back();
  UpdateLayerIcon();
  UpdatePictureIcon();
  return false;
}

bool CanvasWindow::_EditRedo_Action() {
  if (drawingToLayer) {
    Beep();
    return false;
  }
  if (!thePicture) return false;
  UpdateRenderer(thePicture->RedoAction());
  UpdateLayerIcon();
  UpdatePictureIcon();
  return false;
}

// --- Repeat buttons and magnification ----------------------------------------------------

void CanvasWindow::RepeatLastBtn_Action() {
  if (!thePicture || mainTool != ToolKeywords::kPen) return;
  bool repeated = false;
  ForEachEngine<kShapeEngines>([&](auto& e) {
    if (!repeated && currentTool.get() == static_cast<iDrawingTool*>(&e)) {
      e.RepeatLast();
      repeated = true;
    }
  });
}

void CanvasWindow::RepeatStrokeBtn_Action() {
  if (mainTool == ToolKeywords::kBrush && currentTool.get() == BrushTool.get())
    BrushTool->SetRepeatingstroke(RepeatStrokeBtn->Value());
}

void CanvasWindow::MagBtn_Action() {
  const std::int32_t pressed = RaisingIndex();
  if (pressed < 0 || static_cast<std::size_t>(pressed) >= MagBtn.size()) return;
  for (const auto& button : MagBtn) button->SetValue(false);
  MagBtn[static_cast<std::size_t>(pressed)]->SetValue(true);
  SetMagnification(Val(MagBtn[static_cast<std::size_t>(pressed)]->Caption()));
}

void CanvasWindow::SetMagnification(double m) {
  magnification = m;
  renderer->SetMagnification(m);
}

}  // namespace tessel
