#pragma once
// Inside platform/ only: the Qt side of a window.

#include <vector>

#include <QWidget>

#include "platform/pixel_rect.h"
#include "platform/qt_owned.h"

namespace tessel {

class Control;
class Window;

// The top-level widget: hands closing, moving and resizing on to its Window.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(Window* owner) : owner_(owner) {}
  void Detach() { owner_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  Window* owner_;
};

class WindowImpl {
 public:
  QWidget* Widget() const { return widget.get(); }

  QtOwned<WindowWidget> widget;
  // In the order they were made.
  std::vector<Control*> controls;
  PixelRect bounds{100, 100, 300, 300};
  // The size the controls were last laid out for.
  int laidOutWidth = 300;
  int laidOutHeight = 300;
  bool opened = false;
  bool closed = false;
};

}  // namespace tessel
