/*
 * Draws ovals with a rubber band and commits them through a brush. A press starts the band on the
 * bound picture, and each drag wipes the last band and outlines the rectangle from the press point
 * to the pointer. The release builds an OvalShape from the last rectangle and hands fill and
 * outline steps to the shared shape-commit code. RepeatLast redraws the last committed oval with
 * the current settings.
 */
#include "tools/m_oval_draw_engine.h"

#include "brushes/m_brush.h"
#include "graphics/tool_geometry.h"
#include "platform/graphics.h"
#include "platform/numeric.h"
#include "platform/oval_shape.h"
#include "platform/picture.h"
#include "tools/shape_commit.h"

namespace tessel {

void mOvalDrawEngine::Init(const std::shared_ptr<mBrush>& brush) {
  borderSize = 1;
  filled = false;
  outlined = true;
  endImage = brush;
  theCenter = mPoint{};
}

void mOvalDrawEngine::SetFilled(bool value) { filled = value; }
void mOvalDrawEngine::SetBorderSize(std::int32_t size) { borderSize = size; }
void mOvalDrawEngine::SetOutlined(bool value) { outlined = value; }
void mOvalDrawEngine::SetBorderColor(Color c) { borderColor = c; }
void mOvalDrawEngine::SetSelecting(bool value) { selecting = value; }
void mOvalDrawEngine::SetBrush(const std::shared_ptr<mBrush>& brush) { endImage = brush; }

// The band is wiped from the old picture before rebinding, since it could not be wiped once the
// new picture is bound.
void mOvalDrawEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A band of a gesture that cannot be finished any more leaves its surface.
  band.Wipe(target);
  band.Release();
  target.Bind(picture);
}

void mOvalDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  // Without a picture or brush the press is ignored, so later drags and the release do nothing.
  if (!target.mainG || !endImage) return;
  const auto stale = band.Press(target, x, y);
  if (stale && UpdateDisplay) UpdateDisplay(*stale);
}

void mOvalDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!band.pressed) return;
  band.Wipe(target);
  ovalRect = Globals::GetLineMinRect(band.x0, band.y0, x, y);
  RenderOvalBorder();
  band.Moved(x, y);
  // The previous band's area: the part of a new band beyond it shows with the next event.
  if (UpdateDisplay) UpdateDisplay(band.aRect);
}

void mOvalDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  // Without a drag there is no figure rectangle of this gesture: nothing happens.
  if (!band.Release() || !band.shown) return;
  const mRect r = ovalRect;
  theOval = std::make_shared<OvalShape>();
  theOval->BorderWidth = outlined ? borderSize : 1.0;
  // Width is w minus 1 to match the outline DrawOval draws; an 11x7 rectangle gives 10x6.
  theOval->Width = r.w - 1.0;
  theOval->Height = r.h - 1.0;
  // The center is floored: x 10 and w 11 give Floor(15.5), which is 15.
  GetCenter(r);
  band.Wipe(target);
  // A rectangle one pixel wide or high commits nothing and only refreshes the wiped band's area.
  if (r.w > 1 && r.h > 1 && endImage) {
    RenderOval();
  } else if (UpdateDisplay) {
    UpdateDisplay(band.aRect);  // the view still shows the wiped band
  }
}

void mOvalDrawEngine::GetCenter(const mRect& r) {
  theCenter = mPoint{Floor(r.x + r.w / 2.0), Floor(r.y + r.h / 2.0)};
}

void mOvalDrawEngine::RenderOval() {
  if (!endImage || !target.thePicture) return;
  const mRect r = ovalRect;
  ShapeCommitMode mode{selecting, filled, outlined};
  mode.brushTookFigure = GiveFigure(*endImage, theOval);
  // The dab is square, so one half serves both axes.
  const std::int32_t half = endImage->dab ? ToInt32(endImage->dab->Width() / 2.0) : 0;
  // Centers the dab on the rectangle: with a dab 8 wide and x 10, w 20, the brush goes to 20 - 4 =
  // 16.
  endImage->Setxy(ToInt32(r.x + r.w / 2.0 - half), ToInt32(r.y + r.h / 2.0 - half));
  // Lets RepeatLast redraw this oval later.
  committed_ = true;
  ShapeCommitSteps steps = BoxToolReports(*this, r);
  steps.fill = [this] { RenderOvalFill(); };
  steps.outline = [this] { RenderOvalBorder(); };
  FinishShapeCommit(mode, *endImage, *target.thePicture, r, steps);
}

void mOvalDrawEngine::RenderOvalFill() {
  if (!endImage || !endImage->dab) return;
  const std::int32_t half = ToInt32(endImage->dab->Width() / 2.0);
  StampDab(*target.mainG, *endImage, ToInt32(theCenter.x - half), ToInt32(theCenter.y - half), ovalRect);
}

void mOvalDrawEngine::RenderOvalBorder() {
  const mRect& r = ovalRect;
  target.mainG->DrawOval(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w - 1.0), ToInt32(r.h - 1.0));
}

void mOvalDrawEngine::RepeatLast() {
  // Redraws into whatever picture is bound now, using the last ovalRect and the current fill and
  // outline settings.
  if (!committed_ || !target.mainG) return;
  if (filled) RenderOvalFill();
  if (outlined) RenderOvalBorder();
  if (NewShape) NewShape(ovalRect);
}

}  // namespace tessel
