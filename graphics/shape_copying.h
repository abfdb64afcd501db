#pragma once

#include <memory>

namespace tessel {
class FigureShape;
class Object2D;
}  // namespace tessel

// New vector shapes made from existing ones: copies, scaled copies and mirrored
// figures. The source is never changed; a figure's result holds new curves.
namespace tessel::Globals {

// Each curve's Order, Segments, BorderWidth and used points, and the figure's
// BorderWidth and BorderColor (a figure without curves keeps a new figure's).
std::shared_ptr<FigureShape> CopyFigureShape(const FigureShape& figure);
// A figure, oval (with its rotation), rounded rectangle or plain rectangle of the
// same geometry; any other kind of rectangle becomes a plain one, and a shape of
// any other kind gives an empty pointer.
std::shared_ptr<Object2D> CopyObject2D(const Object2D& shape);

// Every coordinate and size scaled by factor about the origin, Segments too; the
// figure's border width is taken unscaled. Rotations are not carried.
std::shared_ptr<FigureShape> ResizeFigureShape(const FigureShape& figure, double factor);
std::shared_ptr<Object2D> ResizeObject2D(const Object2D& shape, double factor);

// The figure mirrored inside its own inclusive bounds r: x' = (r.x + r.w) - (x - r.x)
// (left to right), y' = (r.y + r.h) - (y - r.y) (top to bottom). Since r's size counts
// both ends, the mirror lands one pixel further on.
std::shared_ptr<FigureShape> FlipHorizontalAFigureShape(const FigureShape& figure);
std::shared_ptr<FigureShape> FlipVerticalAFigureShape(const FigureShape& figure);

}  // namespace tessel::Globals
