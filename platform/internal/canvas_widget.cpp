#include "platform/internal/canvas_widget.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QMouseEvent>
#include <QPainter>

#include "platform/internal/control_point.h"
#include "platform/internal/held_input.h"
#include "platform/internal/immortal.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/outside_events.h"
#include "platform/internal/qt_bridge.h"
#include "platform/pictures/picture.h"
#include "platform/windows/canvas.h"

namespace tessel {
namespace {

std::vector<CanvasWidget*>& LiveCanvases() {
  static Immortal<std::vector<CanvasWidget*>> canvases;
  return *canvases;
}

// The screen catches up whenever the run loop is about to wait for input, once what
// ended work held has been raised.
void HookIdle() {
  EachTimeTheLoopWaits(LoopWaitStep::kCatchUpScreens, [] { CatchUpScreens(true); });
}

}  // namespace

void CatchUpScreens(bool raisePendingPaints) {
  // A Paint handler raised here may yield: the screens still follow what it draws.
  static bool raising = false;
  if (raising) raisePendingPaints = false;
  // Put back however the catching up ends.
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } const restore{raising, std::exchange(raising, raising || raisePendingPaints)};
  // By index: a Paint handler may make or remove canvases.
  std::vector<CanvasWidget*>& canvases = LiveCanvases();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    if (!raisePendingPaints) {
      canvases[i]->CatchUp(false);
      continue;
    }
    // As the loop waits: a Paint refused for want of memory is told as the loop next
    // turns (a box shown now would paint in the middle of the screens catching up),
    // and the canvases after it still catch up.
    RefusedForWantOfMemory([&] { canvases[i]->CatchUp(true); }, ReportWantOfMemoryAtTheNextTurn);
  }
}

CanvasWidget::CanvasWidget(Canvas* owner) : owner_(owner) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  LiveCanvases().push_back(this);
  HookIdle();
}

CanvasWidget::~CanvasWidget() {
  std::erase(LiveCanvases(), this);
  DropHeldBack(this);
}

void CanvasWidget::PictureReplaced() { update(); }

void CanvasWidget::CatchUp(bool raisePendingPaint) {
  if (owner_ == nullptr) return;
  if (raisePendingPaint && paintPending_ && isVisible()) {
    paintPending_ = false;
    // A Paint refused (for want of memory) is still to be made.
    UnlessKept stillPending([this] { paintPending_ = true; });
    owner_->Event_Paint(owner_->GetGraphics());
    stillPending.Keep();
    if (owner_ == nullptr) return;
  }
  // A repaint of the part that changed is asked for once. A widget the window system
  // does not show (parked outside its window, or covered) is never painted, so asking
  // again at every idle moment would keep the run loop from ever sleeping; the rest
  // of the screen already shows the picture.
  int left = 0, top = 0, right = 0, bottom = 0;
  if (owner_->BackingPicture()->TakeUnshownChanges(left, top, right, bottom))
    update(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & rect());
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  if (owner_ == nullptr) return;
  // A picture that could not be had at the last change of size may be had now (the
  // window's own buffer, without which nothing is painted, was as large).
  owner_->CatchUpWithSize();
  const std::shared_ptr<Picture> picture = owner_->BackingPicture();
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, WrapForReading(*picture), area);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (owner_ == nullptr || event->button() != Qt::LeftButton) return;
  lastDrag_ = ControlPoint(event);
  pressTaken_ = false;
  const bool taken = owner_->Event_MouseDown(lastDrag_.x(), lastDrag_.y());
  pressTaken_ = taken && owner_ != nullptr;
  CatchUpScreens(false);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (owner_ == nullptr) return;
  const QPoint point = ControlPoint(event);
  if (event->buttons() != Qt::NoButton) {
    // Moves of a refused press, or with other buttons only, go nowhere; a drag is
    // reported when the pointer reaches another pixel.
    if (!pressTaken_ || !(event->buttons() & Qt::LeftButton) || point == lastDrag_) return;
    lastDrag_ = point;
    owner_->Event_MouseDrag(point.x(), point.y());
  } else {
    if (!inside_) return;
    owner_->Event_MouseMove(point.x(), point.y());
  }
  CatchUpScreens(false);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (owner_ == nullptr || event->button() != Qt::LeftButton || !pressTaken_) return;
  pressTaken_ = false;
  const QPoint point = ControlPoint(event);
  owner_->Event_MouseUp(point.x(), point.y());
  // Qt does not always tell a control that a press dragged out of that it is left.
  if (!rect().contains(point)) PointerLeft();
  CatchUpScreens(false);
}

void CanvasWidget::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (owner_ == nullptr || !isEnabled() || inside_) return;
  // The pointer is over one control at a time: one still marked as under it has
  // missed its leave event.
  for (CanvasWidget* other : std::vector<CanvasWidget*>(LiveCanvases()))
    if (other != this && std::ranges::find(LiveCanvases(), other) != LiveCanvases().end()) other->PointerLeft();
  if (owner_ == nullptr) return;
  inside_ = true;
  owner_->Event_MouseEnter();
  CatchUpScreens(false);
}

void CanvasWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  PointerLeft();
  CatchUpScreens(false);
}

void CanvasWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden control hears of no release: the press is over. The pointer has left.
  pressTaken_ = false;
  PointerLeft();
}

void CanvasWidget::PointerLeft() {
  if (owner_ == nullptr || !inside_ || pressTaken_) return;
  inside_ = false;
  owner_->Event_MouseExit();
}

}  // namespace tessel
