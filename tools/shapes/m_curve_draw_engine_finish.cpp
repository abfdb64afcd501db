// The curve tool's finish and its repeat: a figure becomes paint (or a selection)
// in the surface.

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "graphics/curve_bounds.h"
#include "graphics/shape_copying.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"
#include "tools/shapes/m_curve_draw_engine.h"
#include "tools/shapes/shape_commit.h"

namespace tessel {
namespace {

// The closing line from the first segment's start to the last one's end, with a
// bs x bs pen hanging right of and below its points, so the ends are moved back by
// half the pen to centre it. The colour is the surface's pen colour.
void DrawClosingLine(Graphics& g, const FigureShape& f, std::int32_t bs) {
  if (f.Count() == 0) return;
  const CurveShape& first = *f.Item(0);
  const CurveShape& last = *f.Item(f.Count() - 1);
  const double half = bs / 2.0;
  g.PenWidth = bs;
  g.PenHeight = bs;
  g.DrawLine(ToInt32(first.X - half), ToInt32(first.Y - half), ToInt32(last.X2 - half), ToInt32(last.Y2 - half));
}

}  // namespace

void mCurveDrawEngine::Done() {
  FigureShape& f = *theFigure;
  const mRect r = Globals::GetFigureRectWithLines(f);
  const mRect p = Globals::GetPolygonRect(f);
  const std::int32_t bs = borderSize;
  ErasePreview();
  if (!endImage || !thePicture) return;

  const bool took = GiveFigure(*endImage, theFigure);
  endImage->Setxy(ToInt32(p.x), ToInt32(p.y));
  const ShapeCommitMode mode{selecting, filled, outlined, took};
  // R's corner plus the width is P's corner, where the figure's dab belongs.
  PaintFigure(mode, theFigure, ToInt32(r.x + bs), ToInt32(r.y + bs), r, p, bs);
  if (!selecting) theLastFigure = Globals::CopyFigureShape(f);
}

void mCurveDrawEngine::RepeatLast() {
  if (!theLastFigure || !thePicture || !endImage) return;
  FollowSurface();
  if (!target.mainG) return;
  // A figure under way keeps its place, but its preview must not be under the paint
  // when the window records it.
  const bool preview = previewShown_;
  if (preview) ErasePreview();

  FigureShape& f = *theLastFigure;
  if (outlined) {
    f.BorderWidth = borderSize;
    for (int i = 0; i < f.Count(); ++i) f.Item(i)->BorderWidth = borderSize;
  }
  const mRect p = Globals::GetPolygonRect(f);
  const mRect r = Globals::GetFigureRectWithLines(f);
  PaintFigure(ShapeCommitMode{false, filled, outlined, true}, theLastFigure, ToInt32(p.x), ToInt32(p.y), r, p,
              borderSize);

  if (preview) RedrawPreview();
}

void mCurveDrawEngine::PaintFigure(const ShapeCommitMode& mode, const std::shared_ptr<FigureShape>& figure,
                                   std::int32_t x, std::int32_t y, const mRect& r, const mRect& cut, std::int32_t bs) {
  if (!target.mainG) return;
  Graphics& g = *target.mainG;
  FigureShape& f = *figure;
  ShapeCommitSteps steps = ReportingSteps();
  steps.fill = [&] { StampDab(g, *endImage, x, y, r); };
  steps.outline = [&] {
    f.Fill = 0;
    f.Border = 100;
    f.BorderColor = borderColor;
    for (int i = 0; i < f.Count(); ++i) {
      CurveShape& c = *f.Item(i);
      c.BorderColor = borderColor;
      g.DrawObject(c, 0, 0);
    }
    if (closed) DrawClosingLine(g, f, bs);
  };
  steps.painted = [&] {
    if (NewShape) NewShape(r, figure);
  };
  FinishShapeCommit(mode, *endImage, *thePicture, cut, steps);
}

}  // namespace tessel
