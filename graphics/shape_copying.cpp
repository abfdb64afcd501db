/*
 * Makes new vector shapes from existing ones: plain copies, copies scaled about the origin, and
 * figures mirrored inside their own bounds. Figures are rebuilt curve by curve through
 * RebuildFigure, with a FigureCarry that sets the coordinate maps, the Segments factor and when
 * border settings are carried. Ovals, rounded rectangles and plain rectangles go through
 * ScaledBox, which copies the box geometry and then each kind's own fields. Copying is scaling by
 * 1, so both paths share one code route.
 */
#include "graphics/shape_copying.h"

#include "graphics/curve_bounds.h"
#include "graphics/figure_rebuilding.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel::Globals {

namespace {

// A new box of kind T with the position and size of from, scaled.
template <class T>
std::shared_ptr<T> ScaledGeometry(const RectShape& from, double factor) {
  // Only the position and size common to every box kind are set here; the caller adds the fields
  // of its own kind.
  auto result = std::make_shared<T>();
  result->X = from.X * factor;
  result->Y = from.Y * factor;
  result->Width = from.Width * factor;
  result->Height = from.Height * factor;
  return result;
}

// The box kinds, tested from the most special class to RectShape: copies and
// scaled copies alike, with or without the oval's rotation.
std::shared_ptr<Object2D> ScaledBox(const Object2D& shape, double factor, bool keepOvalRotation) {
  // The oval and rounded-rectangle tests must come before the RectShape test, since either one
  // also passes as a RectShape and would lose its own fields.
  if (auto oval = dynamic_cast<const OvalShape*>(&shape)) {
    auto result = ScaledGeometry<OvalShape>(*oval, factor);
    // Segments is scaled and then converted to a whole number with ToInt32; for example, 12
    // segments at factor 0.5 become 6.
    result->Segments = ToInt32(oval->Segments * factor);
    if (keepOvalRotation) result->Rotation = oval->Rotation;
    return result;
  }
  if (auto round = dynamic_cast<const RoundRectShape*>(&shape)) {
    auto result = ScaledGeometry<RoundRectShape>(*round, factor);
    result->CornerWidth = round->CornerWidth * factor;
    result->CornerHeight = round->CornerHeight * factor;
    result->Segments = ToInt32(round->Segments * factor);
    return result;
  }
  if (auto rect = dynamic_cast<const RectShape*>(&shape)) return ScaledGeometry<RectShape>(*rect, factor);
  return nullptr;
}

}  // namespace

std::shared_ptr<FigureShape> CopyFigureShape(const FigureShape& figure) {
  FigureCarry carry;
  carry.curveBorderWidth = true;
  carry.figureBorder = FigureCarry::FigureBorder::BeforeEachAppend;
  return RebuildFigure(figure, carry);
}

std::shared_ptr<Object2D> CopyObject2D(const Object2D& shape) {
  if (auto figure = dynamic_cast<const FigureShape*>(&shape)) return CopyFigureShape(*figure);
  // A factor of 1 keeps every size as it is, and true carries the oval's rotation so the copy
  // matches the source.
  return ScaledBox(shape, 1, true);
}

std::shared_ptr<FigureShape> ResizeFigureShape(const FigureShape& figure, double factor) {
  FigureCarry carry;
  // Both axes are scaled about the origin, so the position moves along with the size: at factor
  // 0.5, the point (10, 4) becomes (5, 2).
  carry.mapX = carry.mapY = [factor](double v) { return v * factor; };
  carry.segmentFactor = factor;
  carry.figureBorder = FigureCarry::FigureBorder::AfterCurves;
  return RebuildFigure(figure, carry);
}

std::shared_ptr<Object2D> ResizeObject2D(const Object2D& shape, double factor) {
  if (auto figure = dynamic_cast<const FigureShape*>(&shape)) return ResizeFigureShape(*figure, factor);
  // No rotation is carried here; a caller that needs it sets it on the result.
  return ScaledBox(shape, factor, false);
}

std::shared_ptr<FigureShape> FlipHorizontalAFigureShape(const FigureShape& figure) {
  const mRect r = GetPolygonRect(figure);
  FigureCarry carry;
  // For example, with r.x = 10 and r.w = 5, x = 10 maps to 15 and x = 14 maps to 11.
  carry.mapX = [r](double x) { return (r.x + r.w) - (x - r.x); };
  return RebuildFigure(figure, carry);
}

std::shared_ptr<FigureShape> FlipVerticalAFigureShape(const FigureShape& figure) {
  const mRect r = GetPolygonRect(figure);
  FigureCarry carry;
  carry.mapY = [r](double y) { return (r.y + r.h) - (y - r.y); };
  return RebuildFigure(figure, carry);
}

}  // namespace tessel::Globals
