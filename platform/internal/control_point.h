#pragma once
// Inside platform/ only: where a mouse event happened, in whole control pixels.

#include <cmath>

#include <QMouseEvent>
#include <QPoint>

namespace tessel {

inline QPoint ControlPoint(const QMouseEvent* event) {
  return QPoint(static_cast<int>(std::floor(event->position().x())),
                static_cast<int>(std::floor(event->position().y())));
}

}  // namespace tessel
