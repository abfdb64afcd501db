/*
 * Rounded-rectangle tool. The drag draws a rounded band straight into the surface, and every drag
 * event redraws it, even one that leaves the pointer in place. The release builds a figure of four
 * straight sides and four quadratic corners for the brush, then commits it through
 * FinishShapeCommit with the fill and outline steps. BuildFigure must run before the outline,
 * because it sets cornerRadius, which RenderOvalBorder and RepeatLast read.
 */
#include "tools/m_round_rect_draw_engine.h"

#include <algorithm>

#include "brushes/m_brush.h"
#include "graphics/tool_geometry.h"
#include "platform/curve_shape.h"
#include "platform/figure_shape.h"
#include "platform/graphics.h"
#include "platform/numeric.h"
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
  if (target.mainG) target.mainG->ForeColor = c;
}

void mRoundRectDrawEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A band of a gesture that cannot be finished any more leaves its surface.
  band.Wipe(target);
  band.Release();
  target.Bind(picture);
}

void mRoundRectDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!target.mainG || !endImage) return;
  const auto stale = band.Press(target, x, y);
  if (stale && UpdateDisplay) UpdateDisplay(*stale);
}

void mRoundRectDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!band.pressed) return;
  band.Wipe(target);
  ovalRect = Globals::GetLineMinRect(band.x0, band.y0, x, y);
  const mRect& r = ovalRect;
  // The corner size handed to DrawRoundRect is half the shorter side: a 40 x 20 drag gives 10.
  const std::int32_t corner = ToInt32(std::min(r.w, r.h) / 2.0);
  target.mainG->DrawRoundRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h), corner, corner);
  band.Moved(x, y);
  if (UpdateDisplay) UpdateDisplay(band.aRect);
}

void mRoundRectDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!band.Release() || !band.shown) return;
  band.Wipe(target);
  if (!band.AtPressPoint() && endImage) {
    RenderOval();
  } else if (UpdateDisplay) {
    UpdateDisplay(band.aRect);  // dragged away and back: no figure, but the band (a dot) went
  }
}

void mRoundRectDrawEngine::BuildFigure() {
  const mRect& r = ovalRect;
  const double hb = borderSize / 2.0;
  // The figure is moved in by half the border plus one pixel at the top-left and shrunk by half
  // the border. With border 1 and r at (0, 0) of 40 x 20: hb = 0.5, X = Y = 1.5, W = 39.5, H =
  // 19.5, c = 4.875.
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
  // The pieces run clockwise from the top side. Each side joins the ends of its two corners, and
  // each corner bends around one point k inside the box corner; the top-left corner's point is
  // also moved in by hb.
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
    // Order 1 makes a corner quadratic with the single control point set below; the sides stay
    // straight.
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
  // The width is set on the figure too, not only on each segment.
  figureShapeRect->BorderWidth = borderSize;
}

void mRoundRectDrawEngine::RenderOval() {
  if (!endImage || !target.thePicture) return;
  // The figure is built first because the cornerRadius it sets drives the outline step below.
  BuildFigure();
  const mRect r = ovalRect;
  ShapeCommitMode mode{selecting, filled, outlined};
  mode.brushTookFigure = GiveFigure(*endImage, figureShapeRect);
  endImage->Setxy(ToInt32(r.x), ToInt32(r.y));
  committed_ = true;
  ShapeCommitSteps steps = BoxToolReports(*this, r);
  steps.fill = [this] { RenderOvalFill(); };
  steps.outline = [this] { RenderOvalBorder(); };
  FinishShapeCommit(mode, *endImage, *target.thePicture, r, steps);
}

void mRoundRectDrawEngine::RenderOvalFill() {
  StampDab(*target.mainG, *endImage, ToInt32(ovalRect.x), ToInt32(ovalRect.y), ovalRect);
}

void mRoundRectDrawEngine::RenderOvalBorder() {
  const mRect& r = ovalRect;
  // Twice the stored radius comes close to the band's half shorter side, but it is taken from W
  // and H, which are smaller by half the border: 9.75 before conversion in the 40 x 20 example.
  const std::int32_t corner = ToInt32(2.0 * cornerRadius);
  target.mainG->DrawRoundRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h), corner, corner);
}

void mRoundRectDrawEngine::RepeatLast() {
  if (!committed_ || !target.mainG || !endImage) return;
  if (filled) RenderOvalFill();
  if (outlined) RenderOvalBorder();
  if (NewShape) NewShape(ovalRect);
}

}  // namespace tessel
