#pragma once
// Inside platform/ only: the widget that shows a Canvas's backing picture and hands
// it the mouse.

#include <cstdint>

#include <QPoint>
#include <QWidget>

namespace tessel {

class Canvas;

class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(Canvas* owner);
  ~CanvasWidget() override;

  // The canvas is going: no more events reach it.
  void Detach() { owner_ = nullptr; }

  void SetPaintPending() { paintPending_ = true; }
  void ClearPaintPending() { paintPending_ = false; }
  // The backing picture was replaced: show it whatever its generation.
  void PictureReplaced();

  // Raises a pending Paint (only when asked to and the canvas is visible), then
  // schedules a repaint of the part of the screen where the backing picture changed
  // since a repaint was last asked for.
  void CatchUp(bool raisePendingPaint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Also the second press of a double-click: QWidget hands a double-click on here.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Raises MouseExit once for a pointer that was inside, unless a press is held.
  void PointerLeft();

  Canvas* owner_;
  bool paintPending_ = true;
  bool pressTaken_ = false;
  bool inside_ = false;
  QPoint lastDrag_;
};

// Brings every canvas on screen up to date with its backing picture. Pending Paint
// events are raised only when asked: not from inside a yield, where another handler
// is still running.
void CatchUpScreens(bool raisePendingPaints);

}  // namespace tessel
