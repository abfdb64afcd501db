#include "tools/m_round_rect_draw_engine.h"

#include <algorithm>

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

void mRoundRectDrawEngine::Init(const std::shared_ptr<mBrush>& brush) {
  borderSize = 1;
  filled = false;
  outlined = true;
  endImage = brush;
}

void mRoundRectDrawEngine::SetFilled(bool value) { filled = value; }
void mRoundRectDrawEngine::SetBorderSize(std::int32_t size) { borderSize = size; }
void mRoundRectDrawEngine::SetOutlined(bool value) { outlined = value; }
void mRoundRectDrawEngine::SetSelecting(bool value) { selecting = value; }
void mRoundRectDrawEngine::SetBrush(const std::shared_ptr<mBrush>& brush) { endImage = brush; }

void mRoundRectDrawEngine::SetBorderColor(Color c) {
  borderColor = c;
  if (mainG) mainG->ForeColor = c;
}

void mRoundRectDrawEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A band of a gesture that cannot be finished any more leaves its surface.
  WipeBand();
  pressed_ = false;
  thePicture = picture;
  surface_ = picture ? picture->GetCanvas() : nullptr;
  mainG = surface_ ? &surface_->GetGraphics() : nullptr;
  erasingG = picture ? picture->GetErasingGraphics() : nullptr;
}

void mRoundRectDrawEngine::WipeBand() {
  // The band of the last drag lies in its two corners' box grown by 10 pixels.
  aRect = Globals::GetLineRect(x0, y0, x1, y1);
  if (bandShown_ && surface_) WipeFromSnapshot(erasingG.get(), *surface_, aRect);
  bandShown_ = false;
}

void mRoundRectDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!mainG) return;
  if (bandShown_) {  // the release of the last gesture never came
    WipeBand();
    if (UpdateDisplay) UpdateDisplay(aRect);
  }
  pressed_ = true;
  x0 = x1 = x;
  y0 = y1 = y;
}

void mRoundRectDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_) return;
  WipeBand();
  ovalRect = Globals::GetLineMinRect(x0, y0, x, y);
  const mRect& r = ovalRect;
  const std::int32_t corner = ToInt32(std::min(r.w, r.h) / 2.0);
  mainG->DrawRoundRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h), corner, corner);
  bandShown_ = true;
  if (UpdateDisplay) UpdateDisplay(aRect);
  x1 = x;
  y1 = y;
}

void mRoundRectDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_) return;
  pressed_ = false;
  if (x1 == x0 && y1 == y0) {
    // Dragged away and back: nothing is committed, but the last band (a dot) goes.
    if (bandShown_) {
      WipeBand();
      if (UpdateDisplay) UpdateDisplay(aRect);
    }
    return;
  }
  WipeBand();
  RenderOval();
}

void mRoundRectDrawEngine::BuildFigure() {
  const mRect& r = ovalRect;
  const double hb = borderSize / 2.0;
  const double X = r.x + hb + 1.0, Y = r.y + hb + 1.0, W = r.w - hb, H = r.h - hb;
  const double c = std::min(W, H) / 4.0;
  cornerRadius = c;
  // The corners' control points sit k inside their corner. The divisor keeps its
  // sign and stays away from zero whatever the border width.
  const double k = c / std::max(13.0 - hb, 1.0);
  struct Piece {
    double x, y, x2, y2;
    bool corner;
    double cx, cy;
  };
  const Piece pieces[8] = {
      {X + c, Y, X + W - c, Y, false, 0, 0},
      {X + W - c, Y, X + W, Y + c, true, X + W - k, Y + k},
      {X + W, Y + c, X + W, Y + H - c, false, 0, 0},
      {X + W, Y + H - c, X + W - c, Y + H, true, X + W - k, Y + H - k},
      {X + W - c, Y + H, X + c, Y + H, false, 0, 0},
      {X + c, Y + H, X, Y + H - c, true, X + k, Y + H - k},
      {X, Y + H - c, X, Y + c, false, 0, 0},
      {X, Y + c, X + c, Y, true, X + k + hb, Y + k + hb},
  };
  figureShapeRect = std::make_shared<FigureShape>();
  for (const Piece& p : pieces) {
    theCurve = std::make_shared<CurveShape>();
    theCurve->Order = p.corner ? 1 : 0;
    theCurve->BorderWidth = borderSize;
    theCurve->X = p.x;
    theCurve->Y = p.y;
    theCurve->X2 = p.x2;
    theCurve->Y2 = p.y2;
    if (p.corner) {
      theCurve->ControlX(0) = p.cx;
      theCurve->ControlY(0) = p.cy;
    }
    figureShapeRect->Append(theCurve);
  }
  figureShapeRect->BorderColor = borderColor;
  figureShapeRect->BorderWidth = borderSize;
}

void mRoundRectDrawEngine::RenderOval() {
  if (!endImage || !thePicture || !mainG) return;
  BuildFigure();
  const mRect r = ovalRect;
  ShapeCommitMode mode{selecting, filled, outlined};
  mode.brushTookFigure = GiveFigure(*endImage, figureShapeRect);
  endImage->Setxy(ToInt32(r.x), ToInt32(r.y));
  committed_ = true;
  FinishShapeCommit(mode, *endImage, *thePicture, r,
                    {.fill = [this] { RenderOvalFill(); },
                     .outline = [this] { RenderOvalBorder(); },
                     .painted = [this, r] { if (NewShape) NewShape(r); },
                     .selected = [this] { if (NewSelection) NewSelection(); },
                     .selectionShown = [this, r] { if (UpdateDisplay) UpdateDisplay(r); }});
}

void mRoundRectDrawEngine::RenderOvalFill() {
  StampDab(*mainG, *endImage, ToInt32(ovalRect.x), ToInt32(ovalRect.y), ovalRect);
}

void mRoundRectDrawEngine::RenderOvalBorder() {
  const mRect& r = ovalRect;
  const std::int32_t corner = ToInt32(2.0 * cornerRadius);
  mainG->DrawRoundRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h), corner, corner);
}

void mRoundRectDrawEngine::RepeatLast() {
  if (!committed_ || !mainG || !endImage) return;
  if (filled) RenderOvalFill();
  if (outlined) RenderOvalBorder();
  if (NewShape) NewShape(ovalRect);
}

}  // namespace tessel
