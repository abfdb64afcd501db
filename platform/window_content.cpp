/*
 * Paints a window's content by having the window draw into an offscreen picture the size of the
 * widget and copying the part to repaint onto the screen. Left-button presses and releases go to
 * the window's MouseDown and MouseUp, and a release is passed on only after a press the window
 * took.
 */
#include "platform/window_content.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/control_point.h"
#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/qt_bridge.h"
#include "platform/window.h"

namespace tessel {

WindowContent::WindowContent(Window* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

void WindowContent::paintEvent(QPaintEvent* event) {
  // Once a paint went unanswered and no Paint member is set, later paints skip the picture and its
  // drawing altogether.
  if (owner_ == nullptr || (paintUnanswered_ && !owner_->Paint)) return;
  // The picture is made again only when the widget's size changes; a widget of no width or height
  // still gets a 1 x 1 picture.
  if (!picture_ || picture_->Width() != width() || picture_->Height() != height()) {
    picture_ = Picture::New(std::max(1, width()), std::max(1, height()));
    if (!picture_) return;  // no memory for it: the back colour shows
  }
  Graphics& g = picture_->GetGraphics();
  // The picture starts as the window's back colour, or the palette's window colour without one.
  g.ForeColor = owner_->HasBackColor() ? owner_->BackColor() : FromQColor(palette().color(QPalette::Window));
  g.FillRect(0, 0, picture_->Width(), picture_->Height());
  const bool answered = owner_->PaintContent(g);
  if (owner_ == nullptr) return;  // the handler let the window go
  paintUnanswered_ = !answered;
  // An unanswered paint copies nothing, so the widget's own background stays.
  if (!answered) return;
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, WrapForReading(*picture_), area);
}

void WindowContent::mousePressEvent(QMouseEvent* event) {
  if (owner_ == nullptr || event->button() != Qt::LeftButton) return;
  const QPoint p = ControlPoint(event);
  pressTaken_ = false;
  const bool taken = owner_->Event_MouseDown(p.x(), p.y());
  // The owner may go during the handler; the press then counts as not taken.
  pressTaken_ = taken && owner_ != nullptr;
}

void WindowContent::mouseReleaseEvent(QMouseEvent* event) {
  if (owner_ == nullptr || event->button() != Qt::LeftButton || !pressTaken_) return;
  pressTaken_ = false;
  const QPoint p = ControlPoint(event);
  owner_->Event_MouseUp(p.x(), p.y());
}

void WindowContent::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  pressTaken_ = false;  // a hidden window hears of no release
}

}  // namespace tessel
