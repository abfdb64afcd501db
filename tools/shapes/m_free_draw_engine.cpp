/*
 * Turns a press-drag-release into a free-hand figure. The press starts a point list, each drag
 * sample draws a piece of trail into the bound surface and adds a point, and the release wipes the
 * trail, builds one straight segment per pair of neighbouring points and commits the figure
 * through FinishShapeCommit. pressed_ ties a press to its release, so a stroke cut short by a new
 * press or a new picture still gets its trail wiped. committed_ makes RepeatLast act only on a
 * figure committed since the last press.
 */
#include "tools/shapes/m_free_draw_engine.h"

#include "brushes/m_brush.h"
#include "brushes/m_polygon.h"
#include "graphics/tool_geometry.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"
#include "tools/shapes/shape_commit.h"

namespace tessel {

void mFreeDrawEngine::Init(const std::shared_ptr<mBrush>& brush) {
  thePolygon = std::make_shared<FigureShape>();
  firstPoly = std::make_shared<mPolygon>();
  theCurve = std::make_shared<CurveShape>();
  filled = true;
  outlined = true;
  // Also sets lineOffset, the half-width later taken off every sampled point.
  SetBorderSize(1);
  endImage = brush;
  closed = true;
}

void mFreeDrawEngine::SetClosed(bool b) { closed = b; }

void mFreeDrawEngine::SetBorderSize(std::int32_t n) {
  ShapeToolEngine::SetBorderSize(n);
  if (thePolygon) thePolygon->BorderWidth = n;
  // The offset follows the width, so a later press centres its trail for the new pen.
  lineOffset = ToInt32(n / 2.0);
}

void mFreeDrawEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A trail of a stroke that cannot be finished any more leaves its surface.
  WipeTrail();
  target.Bind(picture);
}

mRect mFreeDrawEngine::GrownBox() const {
  const double bs = borderSize;
  return mRect{firstPoly->x - bs, firstPoly->y - bs, firstPoly->width + 2 * bs, firstPoly->height + 2 * bs};
}

void mFreeDrawEngine::WipeTrail() {
  if (!pressed_) return;
  pressed_ = false;
  // The list holds two values per point, so an upper bound under 4 means fewer than two points.
  if (firstPoly->GetUbound() < 4) return;  // one point draws no trail
  // SetValues comes before GrownBox, which reads the point list's box.
  firstPoly->SetValues();
  target.Wipe(GrownBox());
}

void mFreeDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!target.mainG || !firstPoly || !endImage) return;
  // Without this the old trail would stay in the surface for good, since firstPoly is about to be
  // reset.
  if (pressed_) {  // the release of the last stroke never came
    WipeTrail();
    if (UpdateDisplay) UpdateDisplay(GrownBox());
  }
  pressed_ = true;
  // A new stroke drops the right to repeat until its release commits again.
  committed_ = false;
  x0 = x - lineOffset;
  y0 = y - lineOffset;
  firstPoly->Reset();
  firstPoly->AddPoint(x0, y0);
  target.mainG->PenWidth = borderSize;
  target.mainG->PenHeight = borderSize;
}

void mFreeDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_) return;
  const std::int32_t px = x - lineOffset, py = y - lineOffset;
  // Short moves add up until the pointer is 3 pixels from the last sampled point.
  if (!Globals::hipotenusa(x0, y0, px, py, 3)) return;
  target.mainG->DrawLine(x0, y0, px, py);
  if (UpdateDisplay) UpdateDisplay(Globals::GetLineRect(x0, y0, px, py));
  firstPoly->AddPoint(px, py);
  x0 = px;
  y0 = py;
}

void mFreeDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_) return;
  pressed_ = false;
  const std::int32_t last = firstPoly->GetUbound();
  // Example: three points give values 1 to 6, so last is 6; the loop runs for i = 1 (points 1 to
  // 2) and i = 3 (points 2 to 3) and stops at i = 5, since 8 exceeds 6: two segments.
  if (last < 4) return;  // fewer than two points: a click, or moves under 3 pixels
  firstPoly->SetValues();
  NewPolygon();
  // Built in one go, without yielding, so no other press can come in between.
  for (std::int32_t i = 1; i + 3 <= last; i += 2) {
    theCurve = std::make_shared<CurveShape>();
    theCurve->Order = 0;
    theCurve->BorderWidth = borderSize;
    theCurve->X = firstPoly->GetValue(i);
    theCurve->Y = firstPoly->GetValue(i + 1);
    theCurve->X2 = firstPoly->GetValue(i + 2);
    theCurve->Y2 = firstPoly->GetValue(i + 3);
    AddToPolygon(theCurve);
  }
  // The trail is wiped before the commit so the fill and outline are laid over clean pixels.
  target.Wipe(GrownBox());
  if (!endImage) {  // the brush went mid-stroke: nothing to commit with
    if (UpdateDisplay) UpdateDisplay(GrownBox());
    return;
  }
  RenderPolygon();
}

void mFreeDrawEngine::AddToPolygon(const std::shared_ptr<CurveShape>& segment) { thePolygon->Append(segment); }

void mFreeDrawEngine::NewPolygon() {
  thePolygon = std::make_shared<FigureShape>();
  // The setters put the current width, fill and outline settings on the fresh figure.
  SetBorderSize(borderSize);
  SetFilled(filled);
  SetOutlined(outlined);
}

void mFreeDrawEngine::RenderPolygon() {
  if (!endImage || !target.thePicture) return;
  const mPolygon& box = *firstPoly;
  ShapeCommitMode mode{selecting, filled, outlined};
  mode.brushTookFigure = GiveFigure(*endImage, thePolygon);
  // Adding lineOffset back puts the brush at the box corner in pointer coordinates, undoing the
  // offset taken at each sample.
  endImage->Setxy(box.x + lineOffset, box.y + lineOffset);
  // Set before the commit steps run, so RepeatLast can use this figure afterwards.
  committed_ = true;
  const mRect cut{double(box.x), double(box.y), double(box.width), double(box.height)};
  ShapeCommitSteps steps = ReportingSteps();
  steps.fill = [this] { RenderPolygonFill(); };
  steps.outline = [this] { RenderPolygonBorder(); };
  steps.painted = [this] {
    if (NewShape) NewShape(GrownBox(), Variant(thePolygon));
  };
  steps.selectionShown = [this] {
    if (!UpdateDisplay) return;
    mRect shown = GrownBox();
    // One extra pixel each way is added to the reported rectangle.
    shown.w += 1;
    shown.h += 1;
    UpdateDisplay(shown);
  };
  FinishShapeCommit(mode, *endImage, *target.thePicture, cut, steps);
}

void mFreeDrawEngine::RenderPolygonFill() {
  StampDab(*target.mainG, *endImage, firstPoly->x + lineOffset, firstPoly->y + lineOffset, GrownBox());
}

void mFreeDrawEngine::RenderPolygonBorder() {
  target.mainG->PenWidth = borderSize;
  target.mainG->PenHeight = borderSize;
  if (closed) {
    // DrawClosed joins the last point back to the first; DrawOpen leaves the ends apart.
    firstPoly->DrawClosed(*target.mainG);
  } else {
    firstPoly->DrawOpen(*target.mainG);
  }
}

void mFreeDrawEngine::RepeatLast() {
  // committed_ is cleared at every press, so a repeat between a press and its committing release
  // does nothing.
  if (!committed_ || !target.mainG || !endImage) return;
  if (filled) RenderPolygonFill();
  if (outlined) RenderPolygonBorder();
  if (NewShape) NewShape(GrownBox(), Variant(thePolygon));
}

}  // namespace tessel
