#include "graphics/shape_rasterising.h"

#include <algorithm>
#include <cmath>

#include "brushes/m_polygon.h"
#include "graphics/curve_bounds.h"
#include "graphics/shape_copying.h"
#include "graphics/silhouette_placing.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/variant.h"
#include "platform/shapes/silhouette_canvas.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel {

namespace {

constexpr Color kBlack(0, 0, 0);
constexpr Color kWhite(255, 255, 255);

// The kinds whose silhouette is their own fill in black; a rectangle (a pixmap too)
// draws itself instead.
bool FilledBlack(const Object2D& shape) {
  return dynamic_cast<const FigureShape*>(&shape) || dynamic_cast<const OvalShape*>(&shape) ||
         dynamic_cast<const RoundRectShape*>(&shape);
}

void DrawFilledWithoutOutline(Object2D& shape) {
  shape.Fill = 100;
  shape.Border = 0;
}

// A new white picture with the shape drawn on it as it stands, anti-aliased.
std::shared_ptr<Picture> DrawAsItStands(const Object2D& shape, int width, int height, double dx, double dy,
                                        SilhouetteCanvas* canvas) {
  return canvas ? canvas->Draw(shape, width, height, dx, dy) : DrawOnNewPicture(shape, width, height, dx, dy);
}

}  // namespace

std::shared_ptr<Picture> DrawFilledSilhouette(Object2D& shape, int width, int height, double dx, double dy,
                                              SilhouetteCanvas* canvas) {
  DrawFilledWithoutOutline(shape);
  if (!Picture::SizeAllowed(width, height)) return nullptr;
  shape.FillColor = kBlack;
  return DrawAsItStands(shape, width, height, dx, dy, canvas);
}

namespace Globals {

namespace {

// A rectangle or pixmap draws itself, turned, into a square as wide as its diagonal;
// its position is zeroed meanwhile so the offset alone centres it.
std::shared_ptr<Picture> RectangleSilhouette(RectShape& rect, const SilhouettePlacing& placing,
                                             SilhouetteCanvas* canvas) {
  DrawFilledWithoutOutline(rect);
  const double x = rect.X, y = rect.Y;
  rect.X = 0;
  rect.Y = 0;
  auto picture = DrawAsItStands(rect, placing.width, placing.height, placing.dx, placing.dy, canvas);
  rect.X = x;
  rect.Y = y;
  if (picture) picture->GetGraphics().ForeColor = kBlack;
  return picture;
}

}  // namespace

std::shared_ptr<Picture> MakeAPictureFromPoly(const mPolygon& polygon) {
  auto picture = Picture::New(polygon.width, polygon.height);
  if (!picture) return nullptr;
  Graphics& g = picture->GetGraphics();
  g.ForeColor = kWhite;
  g.FillRect(0, 0, g.Width(), g.Height());
  g.ForeColor = kBlack;
  g.FillPolygon(polygon.BasePointList());
  return picture;
}

std::shared_ptr<Picture> MakeAPictureFromObject2D(Object2D& shape, SilhouetteCanvas* canvas) {
  const bool filledBlack = FilledBlack(shape);
  auto rect = dynamic_cast<RectShape*>(&shape);
  if (!filledBlack && !rect) return nullptr;
  const SilhouettePlacing placing = PlaceInSilhouette(shape);
  if (filledBlack) return DrawFilledSilhouette(shape, placing.width, placing.height, placing.dx, placing.dy, canvas);
  return RectangleSilhouette(*rect, placing, canvas);
}

std::shared_ptr<Picture> MakeAPictureFromShape(const Variant& shape) {
  if (auto object = shape.As<Object2D>()) return MakeAPictureFromObject2D(*object);
  if (auto polygon = shape.As<mPolygon>()) return MakeAPictureFromPoly(*polygon);
  return nullptr;
}

PixelSize SilhouetteSize(const Variant& shape) {
  if (auto polygon = shape.As<mPolygon>()) return {polygon->width, polygon->height};
  const auto object = shape.As<Object2D>();
  if (!object) return {};
  const SilhouettePlacing placing = PlaceInSilhouette(*object);
  return {placing.width, placing.height};
}

std::shared_ptr<Picture> MakeAThumbnailFromShape(const Variant& shape, int side) {
  const PixelSize full = SilhouetteSize(shape);
  const int longest = std::max(full.width, full.height);
  if (longest <= side || side < 1) return MakeAPictureFromShape(shape);
  const double factor = double(side) / longest;
  if (auto polygon = shape.As<mPolygon>()) {
    mPolygon scaled;
    scaled.copy(*polygon);
    scaled.Resize(factor, factor);
    return MakeAPictureFromPoly(scaled);
  }
  const auto object = shape.As<Object2D>();
  // A pixmap draws its own pixels: it is not scaled.
  if (!object || dynamic_cast<const PixmapShape*>(object.get())) return MakeAPictureFromShape(shape);
  auto scaled = ResizeObject2D(*object, factor);
  if (!scaled) return nullptr;
  scaled->Rotation = object->Rotation;
  // The shape is given what drawing it would have given it.
  DrawFilledWithoutOutline(*object);
  if (FilledBlack(*object)) object->FillColor = kBlack;
  return MakeAPictureFromObject2D(*scaled);
}

}  // namespace Globals

}  // namespace tessel
