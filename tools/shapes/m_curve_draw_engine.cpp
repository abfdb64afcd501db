#include "tools/shapes/m_curve_draw_engine.h"

#include <cmath>

#include "document/tessel_picture.h"
#include "graphics/curve_bounds.h"
#include "graphics/tool_geometry.h"
#include "platform/answers/modal.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"

namespace tessel {
namespace {

// A handle point: the discs sit on the points the segment's kind uses, in the order
// start, end, control point 1, control point 2.
struct HandlePoint {
  double x;
  double y;
};

int HandleCount(const CurveShape& c) { return c.Order >= 2 ? 4 : c.Order == 1 ? 3 : 2; }

HandlePoint Handle(const CurveShape& c, int i) {
  switch (i) {
    case 0:
      return {c.X, c.Y};
    case 1:
      return {c.X2, c.Y2};
    case 2:
      return {c.ControlX(0), c.ControlY(0)};
    default:
      return {c.ControlX(1), c.ControlY(1)};
  }
}

// Moves the point of handle h (1 start, 2 end, 3 and 4 the control points).
void MovePoint(CurveShape& c, std::int32_t h, std::int32_t x, std::int32_t y) {
  switch (h) {
    case 1:
      c.X = x;
      c.Y = y;
      break;
    case 2:
      c.X2 = x;
      c.Y2 = y;
      break;
    case 3:
    case 4:
      c.ControlX(h - 3) = x;
      c.ControlY(h - 3) = y;
      break;
    default:
      break;
  }
}

}  // namespace

void mCurveDrawEngine::Init(const std::shared_ptr<mBrush>& brush, bool selectingNow) {
  DiscardFigure();
  borderSize = 1;
  order = 2;
  state = 0;
  theHandle = 0;
  outlined = true;
  closed = true;
  endImage = brush;
  selecting = selectingNow;
  StartNewFigure();
}

void mCurveDrawEngine::SetPicture(const std::shared_ptr<TesselPicture>& p) {
  thePicture = p;
  FollowSurface();
}

void mCurveDrawEngine::SetSelecting(bool b) {
  if (b == selecting) return;
  DiscardFigure();
  selecting = b;
  // While selecting the width is always 1; taking it now keeps every segment of the
  // figures to come at the figure's own width, which the preview is wiped by.
  if (selecting) SetBorderSize(1);
}

void mCurveDrawEngine::SetOutlined(bool b) { outlined = selecting || b; }
void mCurveDrawEngine::SetClosed(bool b) { closed = selecting || b; }

void mCurveDrawEngine::SetBorderColor(Color c) {
  borderColor = c;
  if (theFigure) theFigure->BorderColor = c;
  if (theCurve) theCurve->BorderColor = c;
}

void mCurveDrawEngine::SetBorderSize(std::int32_t n) {
  if (!selecting && state != 0) {
    Beep();
    return;
  }
  borderSize = selecting ? 1 : n;
  if (theFigure) theFigure->BorderWidth = borderSize;
  if (theCurve) theCurve->BorderWidth = borderSize;
}

void mCurveDrawEngine::SetOrder(std::int32_t n) {
  if (state == 1 || state == 2) {
    Beep();
    return;
  }
  order = n;
}

void mCurveDrawEngine::DiscardFigure() {
  if (previewShown_) ErasePreview();
  pressed_ = false;
  state = 0;
  theHandle = 0;
  StartNewFigure();
}

void mCurveDrawEngine::StartNewFigure() {
  theFigure = std::make_shared<FigureShape>();
  theFigure->BorderWidth = borderSize;
  theFigure->BorderColor = borderColor;
  theFigure->Border = 100;
  theFigure->Fill = 0;
  // A fresh segment too: the last one now belongs to the finished figure, which the
  // setters must no longer reach.
  theCurve = std::make_shared<CurveShape>();
  theCurve->BorderWidth = borderSize;
  theCurve->BorderColor = borderColor;
}

void mCurveDrawEngine::FollowSurface() {
  const auto now = thePicture ? thePicture->GetCanvas() : nullptr;
  if (now != target.surface) DiscardFigure();
  target.Bind(thePicture);
}

void mCurveDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  FollowSurface();
  // Without a brush no figure could be finished.
  if (!target.mainG || !endImage) return;
  pressed_ = true;
  x0 = x1 = x;
  y0 = y1 = y;
  if (theFigure->Count() > 0) DeleteFigure();
  switch (state) {
    case 0:
      CreateNewCurve();
      break;
    case 1:
    case 2:
      DeleteCurve(*theCurve);
      MovePoint(*theCurve, state + 2, x, y);
      break;
    default:
      DeleteCurve(*theCurve);
      theHandle = WithinPoints(x, y);
      if (theHandle == 0) {
        CreateNewCurve();
        state = 0;
      } else {
        MovePoint(*theCurve, theHandle, x, y);
      }
      break;
  }
  if (state == 3) {
    RedrawFigureMinusLast();
  } else {
    RedrawFigure();
  }
  DrawCurve();
}

void mCurveDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_ || !target.mainG || !Globals::hipotenusa(x1, y1, x, y, 1)) return;
  if (theFigure->Count() > 0) DeleteFigure();
  DeleteCurve(*theCurve);
  if (state == 3) {
    RedrawFigureMinusLast();
  } else {
    RedrawFigure();
  }
  MovePoint(*theCurve, state == 3 ? theHandle : state + 2, x, y);
  x1 = x;
  y1 = y;
  DrawCurve();
}

void mCurveDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_ || !target.mainG) return;
  pressed_ = false;
  // The segment's own kind decides, fixed when it was made.
  const int kind = theCurve->Order;
  switch (state) {
    case 0:
      if (kind == 0) {
        AppendTheCurve();
        state = 3;
      } else {
        state = 1;
      }
      break;
    case 1:
      if (kind == 1) {
        AppendTheCurve();
        state = 3;
      } else {
        state = 2;
      }
      break;
    case 2:
      AppendTheCurve();
      state = 3;
      break;
    default:
      if (x1 == x0 && y1 == y0) {
        Done();
        state = 0;
        theHandle = 0;
        StartNewFigure();
      }
      break;
  }
}

void mCurveDrawEngine::CreateNewCurve() {
  const bool first = theFigure->Count() == 0;
  const std::int32_t sx = first ? x0 : ToInt32(theCurve->X2);
  const std::int32_t sy = first ? y0 : ToInt32(theCurve->Y2);
  theCurve = std::make_shared<CurveShape>();
  theCurve->X = sx;
  theCurve->Y = sy;
  theCurve->X2 = first ? x0 + 1 : x0;
  theCurve->Y2 = first ? y0 + 1 : y0;
  // Control points not yet placed sit on the start, so the segment previews
  // straight and its rectangles stay tight.
  for (int i = 0; i < 2; ++i) {
    theCurve->ControlX(i) = sx;
    theCurve->ControlY(i) = sy;
  }
  theCurve->BorderWidth = borderSize;
  theCurve->BorderColor = borderColor;
  theCurve->Order = order;
}

void mCurveDrawEngine::AppendTheCurve() {
  theFigure->Append(theCurve);
  DrawEditPoints();
  const mRect r = Globals::GetCurveRectWithPoints(*theCurve);
  const double dx = theCurve->X2 - theCurve->X, dy = theCurve->Y2 - theCurve->Y;
  theCurve->Segments = ToInt32(std::sqrt(dx * dx + dy * dy) / 5.0);
  Refresh(r);
}

void mCurveDrawEngine::DrawCurve() { DrawCurrent(theHandle > 0); }

void mCurveDrawEngine::DrawCurrent(bool handles) {
  DrawSegment(*theCurve);
  if (handles) DrawEditPoints();
  Refresh(Globals::GetCurveRectWithPoints(*theCurve));
}

void mCurveDrawEngine::RedrawFigure() {
  if (theFigure->Count() == 0) return;
  for (int i = 0; i < theFigure->Count(); ++i) DrawSegment(*theFigure->Item(i));
  Refresh(Globals::GetFigureRectWithLines(*theFigure));
}

void mCurveDrawEngine::RedrawFigureMinusLast() {
  for (int i = 0; i + 1 < theFigure->Count(); ++i) {
    const CurveShape& c = *theFigure->Item(i);
    DrawSegment(c);
    // The outline's round caps reach half a pixel past the line rectangle on the
    // right and at the bottom (by a whole one for a width of 1), so one more pixel
    // is repainted there; otherwise that edge of the segment stays wiped on screen.
    mRect r = Globals::GetCurveRectWithLines(c);
    r.w += 1;
    r.h += 1;
    Refresh(r);
  }
}

void mCurveDrawEngine::DeleteFigure() {
  const mRect r = Globals::GetFigureRectWithLines(*theFigure);
  target.Wipe(r);
  Refresh(r);
}

void mCurveDrawEngine::DeleteCurve(const CurveShape& c) {
  const mRect r = Globals::GetCurveRectWithPoints(c);
  target.Wipe(r);
  Refresh(r);
}

void mCurveDrawEngine::ErasePreview() {
  if (theFigure->Count() > 0) DeleteFigure();
  DeleteCurve(*theCurve);
  previewShown_ = false;
}

void mCurveDrawEngine::RedrawPreview() {
  if (state == 3) {
    RedrawFigureMinusLast();
  } else {
    RedrawFigure();
  }
  // Between presses the handles show only in state 3.
  DrawCurrent(state == 3);
}

void mCurveDrawEngine::DrawEditPoints() {
  if (!target.mainG) return;
  Graphics& g = *target.mainG;
  const Color pen = g.ForeColor;
  // The surface's pen size is the outline width the other shape tools draw with.
  const int penWidth = g.PenWidth, penHeight = g.PenHeight;
  const int count = HandleCount(*theCurve);
  g.ForeColor = RGB(255, 0, 0);
  for (int i = 0; i < count; ++i) {
    const HandlePoint p = Handle(*theCurve, i);
    g.FillOval(ToInt32(p.x - 5), ToInt32(p.y - 5), 10, 10);
  }
  g.ForeColor = RGB(0, 0, 0);
  g.PenWidth = 1;
  g.PenHeight = 1;
  for (int i = 0; i < count; ++i) {
    const HandlePoint p = Handle(*theCurve, i);
    g.DrawOval(ToInt32(p.x - 5), ToInt32(p.y - 5), 10, 10);
  }
  g.ForeColor = pen;
  g.PenWidth = penWidth;
  g.PenHeight = penHeight;
}

std::int32_t mCurveDrawEngine::WithinPoints(std::int32_t x, std::int32_t y) {
  const int count = HandleCount(*theCurve);
  for (int i = 0; i < count; ++i) {
    const HandlePoint p = Handle(*theCurve, i);
    if (p.x - 5 <= x && x <= p.x + 5 && p.y - 5 <= y && y <= p.y + 5) return i + 1;
  }
  return 0;
}

void mCurveDrawEngine::DrawSegment(const CurveShape& c) {
  if (!target.mainG) return;
  target.mainG->DrawObject(c, 0, 0);
  previewShown_ = true;
}

void mCurveDrawEngine::Refresh(const mRect& r) {
  if (RefreshThisRect) RefreshThisRect(r);
}

}  // namespace tessel
