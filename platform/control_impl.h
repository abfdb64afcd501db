#pragma once
// Inside platform/ only: the Qt side of a control.

#include <memory>

#include <QTimer>
#include <QWidget>

#include "platform/pixel_rect.h"
#include "platform/qt_owned.h"

namespace tessel {

class MouseCursor;
class Window;

class ControlImpl {
 public:
  explicit ControlImpl(QtOwned<QWidget> widget) : widget_(std::move(widget)) {}

  // Empty once Qt has deleted it along with its window.
  QWidget* Widget() const { return widget_.get(); }

  Window* window = nullptr;
  PixelRect bounds{0, 0, 100, 100};
  bool visible = true;
  bool enabled = true;
  bool opened = false;
  std::shared_ptr<MouseCursor> cursor;
  // Raises Open for a control made on a window that is already open.
  QtOwned<QTimer> openTimer;

 private:
  QtOwned<QWidget> widget_;
};

}  // namespace tessel
