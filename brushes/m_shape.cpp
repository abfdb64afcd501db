/*
 * Holds a private copy of one brush shape and carries the shape settings out on it. Every value
 * taken passes through CopyShape, which picks by kind in a fixed order, and then through
 * SetValues, which fills x0, y0, w and h from GetShapeRect. The scaling, rotating and flipping
 * methods change or replace originalShape without measuring again. GetPicture turns the held shape
 * into a fresh silhouette picture, which RenderHere and RenderInPlace draw.
 */
#include "brushes/m_shape.h"

#include "brushes/m_polygon.h"
#include "graphics/curve_bounds.h"
#include "graphics/figure_rebuilding.h"
#include "graphics/shape_copying.h"
#include "graphics/shape_rasterising.h"
#include "graphics/tool_geometry.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel {

namespace {

// Degrees per radian as the shape settings have always reckoned them.
constexpr double kDegreesPerRadian = 57.3;

}  // namespace

mShape::mShape(const Variant& value) {
  originalShape = CopyShape(value);
  SetValues();
}

Variant mShape::CopyShape(const Variant& value) {
  // The first test that matches decides. Any other value yields an empty Variant, which later
  // measures as the default mRect and renders nothing.
  if (auto polygon = value.As<mPolygon>()) return CopyPolygon(*polygon);
  if (auto shape = value.As<Object2D>()) return CopyObject2D(*shape);
  if (auto picture = value.As<Picture>()) return std::make_shared<PixmapShape>(picture);
  return Variant();
}

void mShape::ChangeShape(const Variant& value) {
  originalShape = CopyShape(value);
  SetValues();
}

// GetShape hands over the very object and CopyShape then copies it, so the two mShapes share no
// polygon or vector shape object.
void mShape::ChangeShape(mShape& other) { ChangeShape(other.GetShape()); }

Variant mShape::GetShape() { return originalShape; }

std::int32_t mShape::GetWidth() { return w; }

std::int32_t mShape::GetHeight() { return h; }

std::shared_ptr<FigureShape> mShape::CopyFigureShape(const FigureShape& figure) {
  return RebuildFigure(figure, FigureCarry{});
}

std::shared_ptr<Object2D> mShape::CopyObject2D(const Object2D& shape) {
  // A FigureShape is tested first, so it is rebuilt rather than resized.
  if (auto figure = dynamic_cast<const FigureShape*>(&shape)) return CopyFigureShape(*figure);
  // Scaling by 1 copies the geometry exactly and, like this copy, drops the rotation.
  return Globals::ResizeObject2D(shape, 1);
}

std::shared_ptr<mPolygon> mShape::CopyPolygon(const mPolygon& polygon) {
  auto copy = std::make_shared<mPolygon>();
  // The copy keeps a fresh mPolygon's index 0 entries and name, because mPolygon::copy leaves
  // those as they were.
  copy->copy(polygon);
  return copy;
}

// GetRect adds one on each axis: a polygon at (3, 2) with width 7 and height 3 measures here as w
// 8 and h 4.
mRect mShape::GetShapeRect() {
  // The far corner is summed in Double: a polygon read from a damaged file may hold any box.
  if (auto polygon = originalShape.As<mPolygon>())
    return GetRect(polygon->x, polygon->y, ToInt32(double(polygon->x) + polygon->width),
                   ToInt32(double(polygon->y) + polygon->height));
  if (auto figure = originalShape.As<FigureShape>()) return GetPolygonRect(*figure);
  if (auto pixmap = originalShape.As<PixmapShape>())
    return GetRect(ToInt32(pixmap->SourceLeft), ToInt32(pixmap->SourceTop),
                   ToInt32(pixmap->SourceLeft + pixmap->SourceWidth),
                   ToInt32(pixmap->SourceTop + pixmap->SourceHeight));
  if (auto rect = originalShape.As<RectShape>())
    return GetRect(ToInt32(rect->X), ToInt32(rect->Y), ToInt32(rect->X + rect->Width), ToInt32(rect->Y + rect->Height));
  // A shape that matches none of the four tests measures as the default mRect.
  return mRect{};
}

mRect mShape::GetPolygonRect(const FigureShape& figure) { return Globals::GetPolygonRect(figure); }

mRect mShape::GetRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return Globals::GetLineMinRect(x1, y1, x2, y2);
}

std::int32_t mShape::GetCurveMinOrMax(const CurveShape& curve, std::string_view axis, std::string_view mode) {
  return Globals::GetCurveMinOrMax(curve, axis, mode);
}

void mShape::SetValues() {
  const mRect r = GetShapeRect();
  x0 = ToInt32(r.x);
  y0 = ToInt32(r.y);
  w = ToInt32(r.w);
  h = ToInt32(r.h);
}

std::shared_ptr<Picture> mShape::GetPicture() {
  // A vector shape is tried before a polygon; anything else gives no picture.
  if (auto shape = originalShape.As<Object2D>()) return GetPictureFromObject2D(*shape);
  if (auto polygon = originalShape.As<mPolygon>()) return GetPictureFromPoly(*polygon);
  return nullptr;
}

std::shared_ptr<Picture> mShape::GetPictureFromObject2D(Object2D& shape) {
  // A figure and a rounded rectangle go to the shared rasteriser. The oval and rounded-rectangle
  // tests come before the rectangle test, and a shape that matches none of them gives no picture.
  if (dynamic_cast<FigureShape*>(&shape)) return Globals::MakeAPictureFromObject2D(shape);
  // An oval fills the picture of its own bounds, not a square.
  if (auto oval = dynamic_cast<OvalShape*>(&shape)) {
    // An oval with X 10, Y 20, Width 30 and Height 10 gives GetRect(10, 20, 40, 30), a 31 x 11
    // picture, with half of each passed as the centre.
    const mRect r =
        GetRect(ToInt32(oval->X), ToInt32(oval->Y), ToInt32(oval->X + oval->Width), ToInt32(oval->Y + oval->Height));
    return DrawFilledSilhouette(shape, ToInt32(r.w), ToInt32(r.h), ToInt32(r.w / 2), ToInt32(r.h / 2));
  }
  if (dynamic_cast<RoundRectShape*>(&shape)) return Globals::MakeAPictureFromObject2D(shape);
  // A rectangle is a solid block of its own size, whatever its rotation.
  if (auto rect = dynamic_cast<RectShape*>(&shape)) {
    // These settings change the held shape itself, not a copy, and stay set after the call.
    rect->Fill = 100;
    rect->Border = 0;
    auto picture = Picture::New(ToInt32(rect->Width), ToInt32(rect->Height));
    // When Picture::New makes nothing, no picture is returned.
    if (!picture) return nullptr;
    Graphics& g = picture->GetGraphics();
    g.ForeColor = Color(0, 0, 0);
    g.FillRect(0, 0, g.Width(), g.Height());
    return picture;
  }
  return nullptr;
}

std::shared_ptr<Picture> mShape::GetPictureFromPoly(const mPolygon& polygon) {
  return Globals::MakeAPictureFromPoly(polygon);
}

void mShape::RenderHere(Graphics& g, std::int32_t x, std::int32_t y) {
  // Nothing is drawn when no silhouette could be made.
  if (auto picture = GetPicture()) g.DrawPicture(*picture, x, y);
}

// x0 and y0 are the corner measured when the shape was taken; ChangeSize and the flips do not move
// them.
void mShape::RenderInPlace(Graphics& g) { RenderHere(g, x0, y0); }

void mShape::Outline(Graphics&, std::int32_t, std::int32_t) {}

void mShape::ChangeSize(double factor) {
  if (auto polygon = originalShape.As<mPolygon>()) {
    // Resize scales about the picture's origin, so the polygon's own box corner moves as well.
    polygon->Resize(factor, factor);
  } else if (auto shape = originalShape.As<Object2D>()) {
    // Keeps the shape it has when no scaled copy can be made.
    if (auto resized = Globals::ResizeObject2D(*shape, factor)) originalShape = resized;
  }
}

void mShape::ChangeRotation(std::int32_t degrees) {
  // For example, 90 degrees gives 90 / 57.3, about 1.5707 radians.
  if (auto shape = originalShape.As<Object2D>()) shape->Rotation = degrees / kDegreesPerRadian;
}

void mShape::FlipHorizontal() {
  // The flipped figure replaces the held one, while the bounds stay as they were measured.
  if (auto figure = originalShape.As<FigureShape>()) originalShape = Globals::FlipHorizontalAFigureShape(*figure);
}

void mShape::FlipVertical() {
  if (auto figure = originalShape.As<FigureShape>()) originalShape = Globals::FlipVerticalAFigureShape(*figure);
}

}  // namespace tessel
