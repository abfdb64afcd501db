/*
 * Builds and draws the rounded rectangle for the box tools. DrawBand draws the rubber band
 * straight from ovalRect, and at commit BuildFigure turns the same rectangle into eight segments,
 * four straight sides and four quadratic corners, which CommitBox then hands on; cornerRadius, set
 * by BuildFigure, also sizes the corners of the outline RenderOvalBorder draws.
 */
#include "tools/shapes/m_round_rect_draw_engine.h"

#include <algorithm>

#include "platform/pictures/graphics.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"

namespace tessel {

void mRoundRectDrawEngine::DrawBand() {
  const mRect& r = ovalRect;
  // The band's corners are half its shorter side.
  const std::int32_t corner = ToInt32(std::min(r.w, r.h) / 2.0);
  target.mainG->DrawRoundRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h), corner, corner);
}

void mRoundRectDrawEngine::BuildFigure() {
  const mRect& r = ovalRect;
  const double hb = borderSize / 2.0;
  // The figure is inset by half the border plus one on the near sides, and narrowed by half the
  // border. Example: a 100 x 60 rectangle at (0, 0) with border 4 gives hb 2, X = Y = 3, W = 98, H
  // = 58.
  const double X = r.x + hb + 1.0, Y = r.y + hb + 1.0, W = r.w - hb, H = r.h - hb;
  // Continuing the example: c = 58 / 4 = 14.5, and k = 14.5 / 11, about 1.32.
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
  // Clockwise from the top side: each side is followed by the corner it runs into, and each piece
  // ends where the next begins. The last corner's control point is moved a further hb inward on
  // both axes.
  const Piece pieces[8] = {
      {X + c, Y, X + W - c, Y, false, 0, 0},         {X + W - c, Y, X + W, Y + c, true, X + W - k, Y + k},
      {X + W, Y + c, X + W, Y + H - c, false, 0, 0}, {X + W, Y + H - c, X + W - c, Y + H, true, X + W - k, Y + H - k},
      {X + W - c, Y + H, X + c, Y + H, false, 0, 0}, {X + c, Y + H, X, Y + H - c, true, X + k, Y + H - k},
      {X, Y + H - c, X, Y + c, false, 0, 0},         {X, Y + c, X + c, Y, true, X + k + hb, Y + k + hb},
  };
  figureShapeRect = std::make_shared<FigureShape>();
  for (const Piece& p : pieces) {
    theCurve = std::make_shared<CurveShape>();
    // Order 1 is a quadratic segment with one control point, so only ControlX(0) and ControlY(0)
    // are set.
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
  BuildFigure();
  // The figure is rebuilt at each commit from the rectangle of that moment.
  CommitBox(figureShapeRect);
}

void mRoundRectDrawEngine::RenderOvalFill() { StampAtCorner(); }

void mRoundRectDrawEngine::RenderOvalBorder() {
  const mRect& r = ovalRect;
  // Twice cornerRadius, the figure's corner; in the example, 29. The rectangle is ovalRect itself,
  // not the inset one.
  const std::int32_t corner = ToInt32(2.0 * cornerRadius);
  target.mainG->DrawRoundRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h), corner, corner);
}

}  // namespace tessel
