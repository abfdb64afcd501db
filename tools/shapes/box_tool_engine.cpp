#include "tools/shapes/box_tool_engine.h"

#include "brushes/m_brush.h"
#include "graphics/tool_geometry.h"
#include "platform/runtime/numeric.h"
#include "tools/shapes/shape_commit.h"

namespace tessel {

void BoxToolEngine::Init(const std::shared_ptr<mBrush>& brush) {
  borderSize = 1;
  filled = false;
  outlined = true;
  endImage = brush;
}

void BoxToolEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A band of a gesture that cannot be finished any more leaves its surface.
  band.Wipe(target);
  band.Release();
  target.Bind(picture);
}

void BoxToolEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!target.mainG || !endImage) return;
  const auto stale = band.Press(target, x, y);
  if (stale && UpdateDisplay) UpdateDisplay(*stale);
}

void BoxToolEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!band.pressed || !MovesBand(x, y)) return;
  band.Wipe(target);
  ovalRect = Globals::GetLineMinRect(band.x0, band.y0, x, y);
  DrawBand();
  band.Moved(x, y);
  // The previous band's area: the part of a new band beyond it shows with the next event.
  if (UpdateDisplay) UpdateDisplay(band.aRect);
}

void BoxToolEngine::MouseUp(std::int32_t, std::int32_t) {
  // Without a drag there is no figure rectangle of this gesture: nothing happens.
  if (!band.Release() || !band.shown) return;
  band.Wipe(target);
  if (FigureAtRelease() && endImage) {
    CommitFigure();
  } else if (UpdateDisplay) {
    UpdateDisplay(band.aRect);  // no figure, but the view still shows the wiped band
  }
}

void BoxToolEngine::RepeatLast() {
  if (!committed_ || !target.mainG || !endImage) return;
  if (filled) FillFigure();
  if (outlined) OutlineFigure();
  if (NewShape) NewShape(ovalRect);
}

void BoxToolEngine::DrawBand() { OutlineFigure(); }

bool BoxToolEngine::MovesBand(std::int32_t, std::int32_t) const { return true; }

bool BoxToolEngine::FigureAtRelease() { return !band.AtPressPoint(); }

mPoint BoxToolEngine::BrushPlace() const { return mPoint{ovalRect.x, ovalRect.y}; }

void BoxToolEngine::CommitBox(const std::shared_ptr<Object2D>& figure) {
  if (!endImage || !target.thePicture) return;
  const mRect r = ovalRect;
  ShapeCommitMode mode{selecting, filled, outlined};
  mode.brushTookFigure = GiveFigure(*endImage, figure);
  const mPoint at = BrushPlace();
  endImage->Setxy(ToInt32(at.x), ToInt32(at.y));
  committed_ = true;
  ShapeCommitSteps steps = ReportingSteps();
  steps.fill = [this] { FillFigure(); };
  steps.outline = [this] { OutlineFigure(); };
  steps.painted = [this, r] {
    if (NewShape) NewShape(r);
  };
  steps.selectionShown = [this, r] {
    if (UpdateDisplay) UpdateDisplay(r);
  };
  FinishShapeCommit(mode, *endImage, *target.thePicture, r, steps);
}

void BoxToolEngine::StampAtCorner() {
  StampDab(*target.mainG, *endImage, ToInt32(ovalRect.x), ToInt32(ovalRect.y), ovalRect);
}

}  // namespace tessel
