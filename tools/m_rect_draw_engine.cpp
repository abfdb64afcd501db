/*
 * Rectangle tool. A press fixes one corner, each drag of at least a pixel wipes the previous band
 * back from the undo snapshot and outlines the new rectangle, and the release commits it. The
 * commit builds a closed figure of four straight segments for the brush and places the brush at
 * the rectangle's top-left corner. It then hands the fill and outline steps to FinishShapeCommit.
 * RenderRectBorder draws both the band and the committed outline, so both cover the same pixels.
 */
#include "tools/m_rect_draw_engine.h"

#include "brushes/m_brush.h"
#include "graphics/tool_geometry.h"
#include "platform/curve_shape.h"
#include "platform/figure_shape.h"
#include "platform/graphics.h"
#include "platform/numeric.h"
#include "tools/shape_commit.h"

namespace tessel {

void mRectDrawEngine::Init(const std::shared_ptr<mBrush>& brush) {
  borderSize = 1;
  filled = false;
  outlined = true;
  endImage = brush;
}

void mRectDrawEngine::SetFilled(bool value) { filled = value; }
void mRectDrawEngine::SetBorderSize(std::int32_t size) { borderSize = size; }
void mRectDrawEngine::SetOutlined(bool value) { outlined = value; }
void mRectDrawEngine::SetSelecting(bool value) { selecting = value; }
void mRectDrawEngine::SetBrush(const std::shared_ptr<mBrush>& brush) { endImage = brush; }

void mRectDrawEngine::SetBorderColor(Color c) {
  borderColor = c;
  // The pen is set here too, so the band and the outline take the new colour at once; without a
  // bound surface only the stored colour changes.
  if (target.mainG) target.mainG->ForeColor = c;
}

void mRectDrawEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A band of a gesture that cannot be finished any more leaves its surface.
  band.Wipe(target);
  band.Release();
  target.Bind(picture);
}

void mRectDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!target.mainG || !endImage) return;
  // Press may return an area left over from an earlier band, and it is reported so the view
  // repaints it before the new gesture.
  const auto stale = band.Press(target, x, y);
  if (stale && UpdateDisplay) UpdateDisplay(*stale);
}

void mRectDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  // Only a move of at least a pixel moves the band.
  if (!band.pressed || !Globals::hipotenusa(band.x1, band.y1, x, y, 1)) return;
  band.Wipe(target);
  ovalRect = Globals::GetLineMinRect(band.x0, band.y0, x, y);
  RenderRectBorder();
  band.Moved(x, y);
  if (UpdateDisplay) UpdateDisplay(band.aRect);
}

void mRectDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  // Release tells whether a press was pending. A press with no drag shows no band and leaves no
  // rectangle, so it commits nothing.
  if (!band.Release() || !band.shown) return;
  band.Wipe(target);
  if (!band.AtPressPoint() && endImage) {
    RenderRect();
  } else if (UpdateDisplay) {
    UpdateDisplay(band.aRect);  // dragged away and back: no figure, but the band went
  }
}

void mRectDrawEngine::RenderRect() {
  if (!endImage || !target.thePicture) return;
  const mRect r = ovalRect;
  // The far sides lie at w - 2 and h - 2, so the figure's box is (w - 1) x (h - 1).
  const double right = r.x + r.w - 2.0, bottom = r.y + r.h - 2.0;
  // The fifth corner repeats the first, so segment i runs from corners[i] to corners[i + 1] and
  // the outline closes. For r at (10, 20) of 6 x 4 the corners are (10, 20), (14, 20), (14, 22),
  // (10, 22).
  const double corners[5][2] = {{r.x, r.y}, {right, r.y}, {right, bottom}, {r.x, bottom}, {r.x, r.y}};
  figureShapeRect = std::make_shared<FigureShape>();
  for (int i = 0; i < 4; ++i) {
    theCurve = std::make_shared<CurveShape>();
    theCurve->Order = 0;
    theCurve->BorderWidth = borderSize;
    theCurve->X = corners[i][0];
    theCurve->Y = corners[i][1];
    theCurve->X2 = corners[i + 1][0];
    theCurve->Y2 = corners[i + 1][1];
    figureShapeRect->Append(theCurve);
  }
  figureShapeRect->BorderColor = borderColor;

  ShapeCommitMode mode{selecting, filled, outlined};
  // Whether the brush took the figure goes into the mode alongside the selecting, filled and
  // outlined flags.
  mode.brushTookFigure = GiveFigure(*endImage, figureShapeRect);
  endImage->Setxy(ToInt32(r.x), ToInt32(r.y));
  // This is set before the commit steps run, so RepeatLast has a figure from here on.
  committed_ = true;
  ShapeCommitSteps steps = BoxToolReports(*this, r);
  steps.fill = [this] { RenderRectFill(); };
  steps.outline = [this] { RenderRectBorder(); };
  FinishShapeCommit(mode, *endImage, *target.thePicture, r, steps);
}

void mRectDrawEngine::RenderRectFill() {
  StampDab(*target.mainG, *endImage, ToInt32(ovalRect.x), ToInt32(ovalRect.y), ovalRect);
}

void mRectDrawEngine::RenderRectBorder() {
  const mRect& r = ovalRect;
  // Width and height are one less, matching the figure's (w - 1) x (h - 1) box: a 6 x 4 drag
  // frames 5 x 3.
  target.mainG->DrawRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w - 1.0), ToInt32(r.h - 1.0));
}

void mRectDrawEngine::RepeatLast() {
  // The repeat uses the stored ovalRect with the current brush and pen; the figure is not rebuilt.
  if (!committed_ || !target.mainG || !endImage) return;
  if (filled) RenderRectFill();
  if (outlined) RenderRectBorder();
  if (NewShape) NewShape(ovalRect);
}

}  // namespace tessel
