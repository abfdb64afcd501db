/*
 * Keeps a control's place, visibility, enabling, cursor and containment in its ControlImpl and
 * mirrors each onto the Qt widget. Every change of bounds goes through ApplyGeometry, which places
 * the widget, carries the contained controls by the move and their locks, and then calls
 * SizeChanged. Containment is a content list on the container plus a back pointer on each inner
 * control; SetContainer and the destructor keep the two in step. The window's controls list is in
 * order of making, which Canvas::EraseColor reads as stacking order.
 */
#include "platform/windows/control.h"

#include <algorithm>

#include "platform/internal/control_impl.h"
#include "platform/internal/mouse_cursor_impl.h"
#include "platform/internal/next_turn.h"
#include "platform/internal/window_impl.h"
#include "platform/windows/mouse_cursor.h"
#include "platform/windows/window.h"

namespace tessel {

Control::Control(Window& window, std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {
  impl_->window = &window;
  // Appending keeps the list in order of making.
  window.Impl().controls.push_back(this);
  QWidget* widget = impl_->Widget();
  widget->setParent(window.Impl().Content());
  const PixelRect& b = impl_->bounds;
  widget->setGeometry(b.left, b.top, b.width, b.height);
  // Taken from the defaults in ControlImpl, since nothing has set bounds or visibility yet.
  widget->setVisible(impl_->visible);
  if (window.IsOpen()) {
    // The maker sets its handlers first; the control opens as the run loop turns.
    impl_->openTimer = AtTheNextTurn([this] {
      // The flag keeps Open from being raised twice if it was raised some other way first.
      if (impl_->opened) return;
      impl_->opened = true;
      Event_Open();
    });
  }
}

Control::~Control() {
  // The widget's signals reach the control's handlers; none may come now.
  if (QWidget* widget = impl_->Widget()) widget->disconnect();
  // Stopping the timer keeps a deferred Open from reaching a destroyed control.
  if (impl_->openTimer) impl_->openTimer->stop();
  // What it contains stays, on the window itself.
  for (Control* inner : std::vector<Control*>(impl_->content)) inner->SetContainer(nullptr);
  if (impl_->container != nullptr) std::erase(impl_->container->impl_->content, this);
  if (impl_->window != nullptr) std::erase(impl_->window->Impl().controls, this);
  if (QWidget* widget = impl_->Widget()) widget->hide();
}

PixelRect Control::Bounds() const { return impl_->bounds; }
void Control::SetBounds(int left, int top, int width, int height) { ApplyGeometry(left, top, width, height); }

void Control::ApplyGeometry(int left, int top, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const PixelRect old = impl_->bounds;
  impl_->bounds = {left, top, width, height};
  PlaceWidget();
  // A move from left 10 to 30 gives dx 20, so each contained control moves 20 pixels too; the size
  // deltas feed their locks.
  CarryContent(left - old.left, top - old.top, width - old.width, height - old.height);
  // A pure move leaves the backing size alone, so SizeChanged is skipped.
  if (width != old.width || height != old.height) SizeChanged();
}

void Control::PlaceWidget() {
  QWidget* widget = impl_->Widget();
  if (widget == nullptr) return;
  const PixelRect& b = impl_->bounds;
  // Qt places a widget in its parent's pixels; ours are the window's.
  const PixelRect origin = impl_->container != nullptr ? impl_->container->Bounds() : PixelRect{};
  // Control and container bounds are both in window pixels, so the offset is their difference:
  // left 50 inside a container at left 20 puts the widget at x 30.
  widget->setGeometry(b.left - origin.left, b.top - origin.top, b.width, ShownHeight(b.height));
}

void Control::FollowEdges(int dx, int dy, int dw, int dh) {
  int left = Left() + dx, top = Top() + dy, width = Width(), height = Height();
  // With both side locks, dw 40 widens the control by 40; locked right only, it moves 40 instead;
  // locked left only, it stays put.
  if (LockRight) (LockLeft ? width : left) += dw;
  if (LockBottom) (LockTop ? height : top) += dh;
  ApplyGeometry(left, top, width, height);
}

void Control::CarryContent(int dx, int dy, int dw, int dh) {
  if (dx == 0 && dy == 0 && dw == 0 && dh == 0) return;
  // By copy: a handler raised by a change of size may change the content.
  for (Control* inner : std::vector<Control*>(impl_->content))
    if (inner->impl_->container == this) inner->FollowEdges(dx, dy, dw, dh);
}

std::string Control::HelpTag() const { return impl_->helpTag; }
void Control::SetHelpTag(const std::string& tag) {
  impl_->helpTag = tag;
  if (QWidget* widget = impl_->Widget()) widget->setToolTip(QString::fromStdString(tag));
}

void Control::SetContainer(Control* container) {
  if (container == impl_->container) return;
  if (container != nullptr) {
    // A control on another window is refused, and so is any chain of containers that leads back to
    // this control.
    if (container->impl_->window != impl_->window) return;
    for (Control* up = container; up != nullptr; up = up->impl_->container)
      if (up == this) return;  // it would contain itself
  }
  if (impl_->container != nullptr) std::erase(impl_->container->impl_->content, this);
  impl_->container = container;
  if (container != nullptr) container->impl_->content.push_back(this);
  QWidget* widget = impl_->Widget();
  QWidget* parent = container != nullptr       ? container->impl_->Widget()
                    : impl_->window != nullptr ? impl_->window->Impl().Content()
                                               : nullptr;
  if (widget == nullptr || parent == nullptr) return;
  widget->setParent(parent);  // on top of what the parent already holds
  PlaceWidget();
  // Qt hides a widget when it is given a new parent, so the stored visibility is applied again.
  widget->setVisible(impl_->visible);
}

Control* Control::Container() const { return impl_->container; }

bool Control::Visible() const { return impl_->visible; }
void Control::SetVisible(bool visible) {
  impl_->visible = visible;
  if (QWidget* widget = impl_->Widget()) widget->setVisible(visible);
}

bool Control::Enabled() const { return impl_->enabled; }
void Control::SetEnabled(bool enabled) {
  impl_->enabled = enabled;
  if (QWidget* widget = impl_->Widget()) widget->setEnabled(enabled);
}

void Control::SetMouseCursor(std::shared_ptr<MouseCursor> cursor) {
  // Setting the same shared cursor again does nothing.
  if (cursor == impl_->cursor) return;
  impl_->cursor = std::move(cursor);
  QWidget* widget = impl_->Widget();
  if (widget == nullptr) return;
  if (impl_->cursor)
    widget->setCursor(impl_->cursor->Impl().Cursor());
  else
    widget->unsetCursor();
}

std::shared_ptr<MouseCursor> Control::GetMouseCursor() const { return impl_->cursor; }

Window* Control::ParentWindow() const { return impl_->window; }

void Control::Event_Open() {
  if (Open) Open();
}

}  // namespace tessel
