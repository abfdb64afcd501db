/*
 * Shows what the owning Window's Paint draws, through a picture kept at the widget's size, and
 * passes presses that no control takes to that Window. Detach or destruction cuts the owner link
 * and drops any paint held back during a yield.
 */
#include "platform/internal/window_content.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/internal/held_input.h"
#include "platform/internal/last_frame.h"
#include "platform/internal/qt_bridge.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/window.h"

namespace tessel {

WindowContent::WindowContent(Window* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

WindowContent::~WindowContent() { DropHeldBack(this); }

void WindowContent::Detach() {
  owner_ = nullptr;
  DropHeldBack(this);
}

void WindowContent::paintEvent(QPaintEvent* event) {
  // A null owner means detached. Once Paint went unanswered, nothing is drawn until a handler is
  // set, so the back colour shows.
  if (owner_ == nullptr || (paintUnanswered_ && !owner_->Paint)) return;
  if (Yielding()) {
    // The window's Paint waits until the work under way is done; meanwhile what it
    // drew last stays on the screen.
    HoldBack(this, QEvent::Paint, [this] { update(); });
    // The old picture may be smaller than the widget: with a 300x200 picture and a 400x300 widget,
    // the area is clipped to 300x200.
    if (!picture_ || paintUnanswered_) return;
    QPainter painter(this);
    const QRect area = event->rect() & QRect(0, 0, picture_->Width(), picture_->Height());
    painter.drawImage(area, WrapForReading(*picture_), area);
    return;
  }
  // Rebuilt on any size change; a widget of width 0 still gets a picture 1 pixel wide.
  if (!picture_ || picture_->Width() != width() || picture_->Height() != height()) {
    picture_ = Picture::New(std::max(1, width()), std::max(1, height()));
    if (!picture_) return;  // no memory for it: the back colour shows
  }
  // The picture is cleared to the back colour first, so Paint draws over a clean background.
  Graphics& g = picture_->GetGraphics();
  g.ForeColor = owner_->HasBackColor() ? owner_->BackColor() : FromQColor(palette().color(QPalette::Window));
  g.FillRect(0, 0, picture_->Width(), picture_->Height());
  bool answered = false;
  {
    const DrawingInsideARepaint drawing;
    answered = owner_->PaintContent(g);
  }
  // The handler may have called Detach during PaintContent.
  if (owner_ == nullptr) return;  // the handler let the window go
  paintUnanswered_ = !answered;
  if (!answered) return;
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, WrapForReading(*picture_), area);
}

void WindowContent::mousePressEvent(QMouseEvent* event) {
  press_.Press(event, [this](int x, int y) { return owner_ != nullptr && owner_->Event_MouseDown(x, y); });
}

void WindowContent::mouseReleaseEvent(QMouseEvent* event) {
  press_.Release(event, [this](int x, int y) {
    if (owner_ != nullptr) owner_->Event_MouseUp(x, y);
  });
}

void WindowContent::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  press_.Drop();
}

}  // namespace tessel
