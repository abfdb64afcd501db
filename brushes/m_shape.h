#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/m_rect.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

namespace tessel {

class CurveShape;
class FigureShape;
class Graphics;
class mPolygon;
class Object2D;
class Picture;

// A working copy of one brush shape (a polygon, a figure, an oval, a rounded
// rectangle, a rectangle, or a picture wrapped in a PixmapShape) on which the shape
// settings are carried out: it is measured when taken, can be drawn as a silhouette,
// and is scaled, turned and mirrored in place. The bounds keep describing the shape
// as it was taken; only taking a new value measures again.
class mShape : public Object {
 public:
  explicit mShape(const Variant& value);

  // A copy of value: a polygon or vector shape as a new object, a picture wrapped
  // (not copied) in a new PixmapShape; empty for anything else. Reads no property.
  virtual Variant CopyShape(const Variant& value);
  // Takes a copy of value in place of the shape held, and measures it.
  virtual void ChangeShape(const Variant& value);
  // Takes a copy of other's shape.
  virtual void ChangeShape(mShape& other);
  // The shape held, the very object (empty when none).
  virtual Variant GetShape();
  virtual std::int32_t GetWidth();
  virtual std::int32_t GetHeight();

  // The silhouette, a new picture at each call, or empty. A vector shape is left
  // with Fill 100 and Border 0.
  virtual std::shared_ptr<Picture> GetPicture();
  // Draws the silhouette at its own size with its top-left corner at (x, y).
  virtual void RenderHere(Graphics& g, std::int32_t x, std::int32_t y);
  // The same at the bounds' corner.
  virtual void RenderInPlace(Graphics& g);
  // Draws nothing.
  virtual void Outline(Graphics& g, std::int32_t x, std::int32_t y);

  // Scales a polygon in place; a vector shape is replaced by its scaled copy.
  virtual void ChangeSize(double factor);
  // Sets a vector shape's rotation to degrees / 57.3 radians, replacing the one it
  // had; a polygon is left as it was.
  virtual void ChangeRotation(std::int32_t degrees);
  // Mirror a figure inside its bounds; every other kind is left as it was.
  virtual void FlipHorizontal();
  virtual void FlipVertical();

 protected:
  // Copies for the shape value carry less than the Globals copies: no curve or
  // figure border, no oval rotation.
  virtual std::shared_ptr<FigureShape> CopyFigureShape(const FigureShape& figure);
  virtual std::shared_ptr<Object2D> CopyObject2D(const Object2D& shape);
  virtual std::shared_ptr<mPolygon> CopyPolygon(const mPolygon& polygon);

  virtual mRect GetShapeRect();
  virtual mRect GetPolygonRect(const FigureShape& figure);
  // Both corners inside: (min x, min y, |x1 - x2| + 1, |y1 - y2| + 1).
  virtual mRect GetRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  virtual std::int32_t GetCurveMinOrMax(const CurveShape& curve, std::string_view axis, std::string_view mode);
  virtual std::shared_ptr<Picture> GetPictureFromObject2D(Object2D& shape);
  virtual std::shared_ptr<Picture> GetPictureFromPoly(const mPolygon& polygon);
  // x0, y0, w and h from GetShapeRect.
  virtual void SetValues();

  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  Variant originalShape;
  std::int32_t w = 0;
  std::int32_t h = 0;
};

}  // namespace tessel
