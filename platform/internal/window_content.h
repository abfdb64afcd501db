#pragma once
// Inside platform/ only: the area of a window below its menu bar, where the
// controls live. It shows what the window's Paint draws and hands presses that
// miss every control to the window.

#include <memory>

#include <QWidget>

#include "platform/internal/press_relay.h"

namespace tessel {

class Picture;
class Window;

class WindowContent : public QWidget {
 public:
  WindowContent(Window* owner, QWidget* parent);
  ~WindowContent() override;
  void Detach();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Window* owner_;
  // What Paint drew, kept at the content's size.
  std::shared_ptr<Picture> picture_;
  // The window answered Paint with nothing: no picture is drawn until a Paint
  // handler is set.
  bool paintUnanswered_ = false;
  PressRelay press_;
};

}  // namespace tessel
