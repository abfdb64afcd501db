#include "platform/internal/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainterPathStroker>

#include "platform/internal/qt_bridge.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/curve_shape.h"

namespace tessel {
namespace {

QColor WithOpacity(Color c, double percent) {
  QColor color = ToQColor(c);
  color.setAlphaF(std::clamp(percent, 0.0, 100.0) / 100.0);
  return color;
}

}  // namespace

ShapePainter::ShapePainter(Picture& target, const Graphics& graphics)
    : target_(target),
      image_(WrapForPainting(target, QRect())),
      painter_(&image_),
      antialiased_(!graphics.UseOldRenderer) {
  painter_.setRenderHint(QPainter::Antialiasing, antialiased_);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, graphics.SmoothScaling);
}

void ShapePainter::Place(const Object2D& shape, double dx, double dy) {
  painter_.resetTransform();
  painter_.translate(shape.X + dx, shape.Y + dy);
  painter_.rotate(shape.Rotation * 180.0 / std::numbers::pi);  // y points down: clockwise on screen
}

void ShapePainter::HoldWithin(const QRectF& bounds) {
  // Two pixels to spare for anti-aliasing; a box that is not finite holds the whole picture.
  QRect reach = image_.rect();
  const QRectF wider = bounds.adjusted(-2, -2, 2, 2);
  if (std::isfinite(wider.left()) && std::isfinite(wider.top()) && std::isfinite(wider.right()) &&
      std::isfinite(wider.bottom()))
    reach = wider.intersected(QRectF(image_.rect())).toAlignedRect().intersected(image_.rect());
  // The clip is kept in the picture's own pixels, whatever the placing turns.
  const QTransform placed = painter_.transform();
  painter_.resetTransform();
  painter_.setClipRect(reach);
  painter_.setTransform(placed);
  target_.MarkChanged(reach.left(), reach.top(), reach.right() + 1, reach.bottom() + 1);
}

void ShapePainter::DrawPath(const QPainterPath& path, const Object2D& shape, double dx, double dy, bool filled) {
  Place(shape, dx, dy);
  const bool outlined = shape.Border > 0 && shape.BorderWidth > 0;
  const double halfPen = outlined ? shape.BorderWidth / 2.0 : 0.0;
  HoldWithin(painter_.transform().mapRect(path.controlPointRect()).adjusted(-halfPen, -halfPen, halfPen, halfPen));
  if (filled && shape.Fill > 0) painter_.fillPath(path, WithOpacity(shape.FillColor, shape.Fill));
  if (outlined) {
    QPen pen(WithOpacity(shape.BorderColor, shape.Border), shape.BorderWidth, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    if (antialiased_ && shape.BorderWidth <= 1) {
      // A pen of a pixel or less would go to the painter's fast line drawing, whose
      // smoothing reaches up to two pixels past a line's ends. Filling the outline of
      // the pen's sweep instead keeps every touched pixel within half the pen of the path.
      painter_.fillPath(QPainterPathStroker(pen).createStroke(path), pen.color());
    } else {
      painter_.strokePath(path, pen);
    }
  }
}

void ShapePainter::DrawPicture(const Picture& picture, const QRectF& source, const QRectF& box, const Object2D& shape,
                               double dx, double dy) {
  if (source.width() <= 0 || source.height() <= 0 || box.width() <= 0 || box.height() <= 0) return;
  // Only the part of the source inside the picture is drawn, into the matching part of the box.
  const QRectF inside = source.intersected(QRectF(0, 0, picture.Width(), picture.Height()));
  if (inside.isEmpty()) return;
  const double sx = box.width() / source.width(), sy = box.height() / source.height();
  const QRectF target(box.x() + (inside.x() - source.x()) * sx, box.y() + (inside.y() - source.y()) * sy,
                      inside.width() * sx, inside.height() * sy);
  Place(shape, dx, dy);
  HoldWithin(painter_.transform().mapRect(target));
  painter_.drawImage(target, WrapPremultiplied(picture), inside);
}

void AddCurve(QPainterPath& path, const CurveShape& curve, QPointF offset) {
  const QPointF start = QPointF(curve.X, curve.Y) + offset;
  const QPointF end = QPointF(curve.X2, curve.Y2) + offset;
  if (path.isEmpty()) {
    path.moveTo(start);
  } else if (path.currentPosition() != start) {
    path.lineTo(start);
  }
  const QPointF c0 = QPointF(curve.ControlX(0), curve.ControlY(0)) + offset;
  const QPointF c1 = QPointF(curve.ControlX(1), curve.ControlY(1)) + offset;
  switch (curve.Order) {
    case 1:
      path.quadTo(c0, end);
      break;
    case 2:
      path.cubicTo(c0, c1, end);
      break;
    default:
      path.lineTo(end);
      break;
  }
}

}  // namespace tessel
