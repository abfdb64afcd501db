/*
 * Draws a Rectangle's fill and two-coloured border in a QWidget, and relays mouse presses through
 * a PressRelay to the Rectangle's events. The widget reads the colours and width from its owner at
 * each paint, so each setter only stores the value and asks for a repaint. When the Rectangle is
 * destroyed, Detach clears the owner pointer, after which painting and mouse relays do nothing.
 */
#include "platform/windows/rectangle.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/internal/control_impl.h"
#include "platform/internal/press_relay.h"
#include "platform/internal/qt_bridge.h"

namespace tessel {

class RectangleWidget : public QWidget {
 public:
  explicit RectangleWidget(Rectangle* owner) : owner_(owner) {}
  void Detach() { owner_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (owner_ == nullptr) return;
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(owner_->FillColor()));
    // The border is capped by the widget's width and height: a border of 5 on a 3 by 10 rectangle
    // paints 3 pixels.
    const int border = std::min({owner_->BorderWidth(), width(), height()});
    if (border <= 0) return;
    const QColor topLeft = ToQColor(owner_->TopLeftColor());
    const QColor bottomRight = ToQColor(owner_->BottomRightColor());
    // Top and left strips are drawn first and the bottom and right strips over them, so the
    // top-right and bottom-left corners take BottomRightColor.
    painter.fillRect(0, 0, width(), border, topLeft);
    painter.fillRect(0, 0, border, height(), topLeft);
    painter.fillRect(0, height() - border, width(), border, bottomRight);
    painter.fillRect(width() - border, 0, border, height(), bottomRight);
  }

  void mousePressEvent(QMouseEvent* event) override {
    press_.Press(event, [this](int x, int y) { return owner_ != nullptr && owner_->Event_MouseDown(x, y); });
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    press_.Release(event, [this](int x, int y) {
      if (owner_ != nullptr) owner_->Event_MouseUp(x, y);
    });
  }

  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    // Any press still pending is dropped once the widget is hidden.
    press_.Drop();
  }

 private:
  Rectangle* owner_;
  PressRelay press_;
};

namespace {

RectangleWidget* WidgetOf(Rectangle& rectangle) { return static_cast<RectangleWidget*>(rectangle.Impl().Widget()); }

}  // namespace

Rectangle::Rectangle(Window& window)
    : Control(window, std::make_unique<ControlImpl>(QtOwned<RectangleWidget>::Make(this))) {}

Rectangle::~Rectangle() {
  if (RectangleWidget* widget = WidgetOf(*this)) widget->Detach();
}

void Rectangle::SetFillColor(Color color) {
  fill_ = color;
  Repaint();
}
void Rectangle::SetBorderWidth(int width) {
  borderWidth_ = std::max(0, width);
  Repaint();
}
void Rectangle::SetTopLeftColor(Color color) {
  topLeft_ = color;
  Repaint();
}
void Rectangle::SetBottomRightColor(Color color) {
  bottomRight_ = color;
  Repaint();
}

void Rectangle::Repaint() {
  if (RectangleWidget* widget = WidgetOf(*this)) widget->update();
}

bool Rectangle::Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(x, y) : false; }
void Rectangle::Event_MouseUp(int x, int y) {
  if (MouseUp) MouseUp(x, y);
}

}  // namespace tessel
