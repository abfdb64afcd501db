#include "tools/m_rect_draw_engine.h"

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "graphics/tool_geometry.h"
#include "platform/curve_shape.h"
#include "platform/figure_shape.h"
#include "platform/graphics.h"
#include "platform/numeric.h"
#include "platform/picture.h"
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
  if (mainG) mainG->ForeColor = c;
}

void mRectDrawEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A band of a gesture that cannot be finished any more leaves its surface.
  WipeBand();
  pressed_ = false;
  thePicture = picture;
  surface_ = picture ? picture->GetCanvas() : nullptr;
  mainG = surface_ ? &surface_->GetGraphics() : nullptr;
  erasingG = picture ? picture->GetErasingGraphics() : nullptr;
}

void mRectDrawEngine::WipeBand() {
  // The band of the last drag lies in its two corners' box grown by 10 pixels.
  aRect = Globals::GetLineRect(x0, y0, x1, y1);
  if (bandShown_ && surface_) WipeFromSnapshot(erasingG.get(), *surface_, aRect);
  bandShown_ = false;
}

void mRectDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!mainG) return;
  if (bandShown_) {  // the release of the last gesture never came
    WipeBand();
    if (UpdateDisplay) UpdateDisplay(aRect);
  }
  pressed_ = true;
  x0 = x1 = x;
  y0 = y1 = y;
}

void mRectDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_ || !Globals::hipotenusa(x1, y1, x, y, 1)) return;
  WipeBand();
  ovalRect = Globals::GetLineMinRect(x0, y0, x, y);
  RenderRectBorder();
  bandShown_ = true;
  if (UpdateDisplay) UpdateDisplay(aRect);
  x1 = x;
  y1 = y;
}

void mRectDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_) return;
  pressed_ = false;
  if (x1 == x0 && y1 == y0) {
    // Dragged away and back: nothing is committed, but the last band goes.
    if (bandShown_) {
      WipeBand();
      if (UpdateDisplay) UpdateDisplay(aRect);
    }
    return;
  }
  WipeBand();
  RenderRect();
}

void mRectDrawEngine::RenderRect() {
  if (!endImage || !thePicture || !mainG) return;
  const mRect r = ovalRect;
  // The far sides lie at w - 2 and h - 2, so the figure's box is (w - 1) x (h - 1).
  const double right = r.x + r.w - 2.0, bottom = r.y + r.h - 2.0;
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
  mode.brushTookFigure = GiveFigure(*endImage, figureShapeRect);
  endImage->Setxy(ToInt32(r.x), ToInt32(r.y));
  committed_ = true;
  FinishShapeCommit(mode, *endImage, *thePicture, r,
                    {.fill = [this] { RenderRectFill(); },
                     .outline = [this] { RenderRectBorder(); },
                     .painted = [this, r] { if (NewShape) NewShape(r); },
                     .selected = [this] { if (NewSelection) NewSelection(); },
                     .selectionShown = [this, r] { if (UpdateDisplay) UpdateDisplay(r); }});
}

void mRectDrawEngine::RenderRectFill() {
  StampDab(*mainG, *endImage, ToInt32(ovalRect.x), ToInt32(ovalRect.y), ovalRect);
}

void mRectDrawEngine::RenderRectBorder() {
  const mRect& r = ovalRect;
  mainG->DrawRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w - 1.0), ToInt32(r.h - 1.0));
}

void mRectDrawEngine::RepeatLast() {
  if (!committed_ || !mainG || !endImage) return;
  if (filled) RenderRectFill();
  if (outlined) RenderRectBorder();
  if (NewShape) NewShape(ovalRect);
}

}  // namespace tessel
