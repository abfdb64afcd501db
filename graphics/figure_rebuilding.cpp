/*
 * Builds a new figure from a source's curves as a FigureCarry directs: each curve's points are
 * mapped, its Segments scaled, and the source's border is copied before each append, once after
 * the curves, or not at all.
 */
#include "graphics/figure_rebuilding.h"

#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"
#include "platform/shapes/figure_shape.h"

namespace tessel {

std::shared_ptr<FigureShape> RebuildFigure(const FigureShape& source, const FigureCarry& carry) {
  auto figure = std::make_shared<FigureShape>();
  auto takeBorder = [&] {
    figure->BorderWidth = source.BorderWidth;
    figure->BorderColor = source.BorderColor;
  };
  for (int i = 0; i < source.Count(); ++i) {
    const CurveShape& from = *source.Item(i);
    auto curve = std::make_shared<CurveShape>();
    curve->Order = from.Order;
    // With 8 segments and a factor of 1.5 the new curve gets 12.
    curve->Segments = ToInt32(from.Segments * carry.segmentFactor);
    if (carry.curveBorderWidth) curve->BorderWidth = from.BorderWidth;
    curve->X = carry.mapX(from.X);
    curve->Y = carry.mapY(from.Y);
    curve->X2 = carry.mapX(from.X2);
    curve->Y2 = carry.mapY(from.Y2);
    // Tested on the new curve, so it holds just the control points its Order uses.
    if (curve->Order > 0) {
      curve->ControlX(0) = carry.mapX(from.ControlX(0));
      curve->ControlY(0) = carry.mapY(from.ControlY(0));
    }
    if (curve->Order == 2) {
      curve->ControlX(1) = carry.mapX(from.ControlX(1));
      curve->ControlY(1) = carry.mapY(from.ControlY(1));
    }
    // Set before each Append, so every append sees the source's border; with no curves the new
    // figure keeps its own.
    if (carry.figureBorder == FigureCarry::FigureBorder::BeforeEachAppend) takeBorder();
    figure->Append(std::move(curve));
    YieldToEventLoop();
  }
  if (carry.figureBorder == FigureCarry::FigureBorder::AfterCurves) takeBorder();
  return figure;
}

}  // namespace tessel
