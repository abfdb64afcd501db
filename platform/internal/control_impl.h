#pragma once
// Inside platform/ only: the Qt side of a control.

#include <memory>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "platform/internal/qt_owned.h"
#include "platform/pictures/pixel_rect.h"

namespace tessel {

class Control;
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
  std::string helpTag;
  // The container it lies in (empty: the window) and the controls it contains, in
  // the order they were placed.
  Control* container = nullptr;
  std::vector<Control*> content;
  // Raises Open for a control made on a window that is already open.
  QtOwned<QTimer> openTimer;

 private:
  QtOwned<QWidget> widget_;
};

}  // namespace tessel
