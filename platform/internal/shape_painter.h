#pragma once
// Inside platform/ only: how vector shapes reach a picture.

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace tessel {

class CurveShape;
class Graphics;
class Object2D;
class Picture;

// A painter on a picture for the shapes drawn by Graphics::DrawObject, with the
// context's anti-aliasing and scaling switches. Each shape hands it its outline in
// coordinates about its own position; the painter places and turns it. Each drawing
// is clipped to the box it can reach, and only that box counts as changed.
class ShapePainter {
 public:
  ShapePainter(Picture& target, const Graphics& graphics);

  // Fills the path (when filled) in the shape's FillColor at Fill percent, then
  // outlines it in BorderColor at Border percent, BorderWidth wide.
  void DrawPath(const QPainterPath& path, const Object2D& shape, double dx, double dy, bool filled);
  // Draws the source rectangle of picture scaled into box, through its mask.
  void DrawPicture(const Picture& picture, const QRectF& source, const QRectF& box, const Object2D& shape, double dx,
                   double dy);

 private:
  void Place(const Object2D& shape, double dx, double dy);
  // Clips the drawing that follows to `bounds` (in the picture's pixels) with room for
  // anti-aliasing, and counts that part of the picture as changed.
  void HoldWithin(const QRectF& bounds);

  Picture& target_;
  QImage image_;
  QPainter painter_;
  bool antialiased_;
};

// Continues path with the curve, its points moved by offset: a line to the curve's
// start when the path stands elsewhere (a move when it is empty), then the segment.
void AddCurve(QPainterPath& path, const CurveShape& curve, QPointF offset);

}  // namespace tessel
