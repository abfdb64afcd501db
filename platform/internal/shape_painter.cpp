#include "platform/internal/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainterPathStroker>

#include "platform/internal/qt_bridge.h"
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

ShapePainter::ShapePainter(QPainter& painter, const QRect& area, bool antialiased, bool smoothScaling, Picture* changed)
    : painter_(painter), area_(area), changed_(changed), antialiased_(antialiased) {
  painter_.setRenderHint(QPainter::Antialiasing, antialiased_);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, smoothScaling);
}

ShapePainter ShapePainter::OnLargerDevice(QPainter& painter, const QRect& area) {
  ShapePainter shapes(painter, area, true, true, nullptr);
  shapes.largerDevice_ = true;
  return shapes;
}

bool ShapePainter::Refuse(const QRectF& bounds, bool fillOnly) {
  // Qt cuts a path to the device before filling it only when the path reaches past
  // the coordinates its rasteriser holds (2^23 pixels); nearer than that, a fill is
  // worked out the same on a device of any size.
  constexpr double kReach = 1 << 22;
  if (largerDevice_ && (!fillOnly || !QRectF(-kReach, -kReach, 2 * kReach, 2 * kReach).contains(bounds)))
    refused_ = true;
  return refused_;
}

void ShapePainter::Place(const Object2D& shape, double dx, double dy) {
  painter_.resetTransform();
  painter_.translate(shape.X + dx, shape.Y + dy);
  painter_.rotate(shape.Rotation * 180.0 / std::numbers::pi);  // y points down: clockwise on screen
}

void ShapePainter::HoldWithin(const QRectF& bounds) {
  // What a larger device holds outside area is never read, so it needs no clip; a
  // clip only drops finished pixels, it does not change them.
  if (largerDevice_) return;
  // Two pixels to spare for anti-aliasing; a box that is not finite holds the whole picture.
  QRect reach = area_;
  const QRectF wider = bounds.adjusted(-2, -2, 2, 2);
  if (std::isfinite(wider.left()) && std::isfinite(wider.top()) && std::isfinite(wider.right()) &&
      std::isfinite(wider.bottom()))
    reach = wider.intersected(QRectF(area_)).toAlignedRect().intersected(area_);
  // The clip is kept in the picture's own pixels, whatever the placing turns.
  const QTransform placed = painter_.transform();
  painter_.resetTransform();
  painter_.setClipRect(reach);
  painter_.setTransform(placed);
  if (changed_) changed_->MarkChanged(reach.left(), reach.top(), reach.right() + 1, reach.bottom() + 1);
}

void ShapePainter::DrawPath(const QPainterPath& path, const Object2D& shape, double dx, double dy, bool filled) {
  Place(shape, dx, dy);
  const bool outlined = shape.Border > 0 && shape.BorderWidth > 0;
  const double halfPen = outlined ? shape.BorderWidth / 2.0 : 0.0;
  const QRectF bounds =
      painter_.transform().mapRect(path.controlPointRect()).adjusted(-halfPen, -halfPen, halfPen, halfPen);
  if (Refuse(bounds, !outlined)) return;
  HoldWithin(bounds);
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
  if (Refuse(QRectF(), false)) return;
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
