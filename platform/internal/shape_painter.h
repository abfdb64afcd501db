#pragma once
// Inside platform/ only: how vector shapes reach a picture.

#include <QPainter>
#include <QPainterPath>

namespace tessel {

class CurveShape;
class Object2D;
class Picture;

// A painter for the shapes drawn by Graphics::DrawObject, with the context's
// anti-aliasing and scaling switches. Each shape hands it its outline in coordinates
// about its own position; the painter places and turns it. Each drawing is clipped to
// the box it can reach within `area` (the picture's pixels on the painter's device),
// and only that box counts as changed in `changed`, when given.
class ShapePainter {
 public:
  // Drawing on a device of the area's own size.
  ShapePainter(QPainter& painter, const QRect& area, bool antialiased, bool smoothScaling, Picture* changed);
  // Drawing anti-aliased with a painter kept on a larger device, whose pixels outside
  // area are scratch: fills are not clipped to area. Qt decides some drawings by the
  // device's size (outlines, pictures, paths reaching past its coordinates): those are
  // refused here, nothing drawn, so the caller can draw the shape again on a device
  // of the area's size.
  static ShapePainter OnLargerDevice(QPainter& painter, const QRect& area);

  // Fills the path (when filled) in the shape's FillColor at Fill percent, then
  // outlines it in BorderColor at Border percent, BorderWidth wide.
  void DrawPath(const QPainterPath& path, const Object2D& shape, double dx, double dy, bool filled);
  // Draws the source rectangle of picture scaled into box, through its mask.
  void DrawPicture(const Picture& picture, const QRectF& source, const QRectF& box, const Object2D& shape, double dx,
                   double dy);
  // Whether a drawing was refused (only on a larger device).
  bool Refused() const { return refused_; }

 private:
  void Place(const Object2D& shape, double dx, double dy);
  // Clips the drawing that follows to `bounds` (in the picture's pixels) with room for
  // anti-aliasing, and counts that part of the picture as changed.
  void HoldWithin(const QRectF& bounds);
  // On a larger device, refuses (true) a drawing that is not a fill within Qt's reach.
  bool Refuse(const QRectF& bounds, bool fillOnly);

  QPainter& painter_;
  QRect area_;
  Picture* changed_;
  bool antialiased_;
  bool largerDevice_ = false;
  bool refused_ = false;
};

// Continues path with the curve, its points moved by offset: a line to the curve's
// start when the path stands elsewhere (a move when it is empty), then the segment.
void AddCurve(QPainterPath& path, const CurveShape& curve, QPointF offset);

}  // namespace tessel
