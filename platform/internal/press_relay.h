#pragma once
// Inside platform/ only: one press of the main button, handed to a MouseDown
// handler that may take it, and its release to MouseUp only when it was taken.

#include <QMouseEvent>

#include "platform/internal/control_point.h"

namespace tessel {

class PressRelay {
 public:
  // down(x, y) answers whether the press is taken.
  template <typename Down>
  void Press(const QMouseEvent* event, Down&& down) {
    if (event->button() != Qt::LeftButton) return;
    taken_ = false;
    const QPoint p = ControlPoint(event);
    taken_ = down(p.x(), p.y());
  }
  template <typename Up>
  void Release(const QMouseEvent* event, Up&& up) {
    if (event->button() != Qt::LeftButton || !taken_) return;
    taken_ = false;
    const QPoint p = ControlPoint(event);
    up(p.x(), p.y());
  }
  // A hidden widget hears of no release: the press is over.
  void Drop() { taken_ = false; }

 private:
  bool taken_ = false;
};

}  // namespace tessel
