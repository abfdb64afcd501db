/*
 * Ties each control to its window. The constructor adds it to the window's list and places its Qt
 * widget in the window's content area from the stored bounds and visibility, and the destructor
 * undoes that. Geometry, visibility, enabling and the cursor are kept in ControlImpl and mirrored
 * to the widget while it exists, so reads never ask Qt. A control made on an open window raises
 * Open itself through a zero-delay timer, and the opened flag lets Open fire only once.
 */
#include "platform/control.h"

#include <algorithm>

#include "platform/control_impl.h"
#include "platform/mouse_cursor.h"
#include "platform/mouse_cursor_impl.h"
#include "platform/window.h"
#include "platform/window_impl.h"

namespace tessel {

Control::Control(Window& window, std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {
  impl_->window = &window;
  window.Impl().controls.push_back(this);
  QWidget* widget = impl_->Widget();
  widget->setParent(window.Impl().Content());
  // Bounds start as ControlImpl's defaults, 100 by 100 pixels at the corner, until SetBounds
  // changes them.
  const PixelRect& b = impl_->bounds;
  widget->setGeometry(b.left, b.top, b.width, b.height);
  widget->setVisible(impl_->visible);
  if (window.IsOpen()) {
    // The maker sets its handlers first; the control opens as the run loop turns.
    impl_->openTimer = QtOwned<QTimer>::Make();
    impl_->openTimer->setSingleShot(true);
    QObject::connect(impl_->openTimer.get(), &QTimer::timeout, impl_->openTimer.get(), [this] {
      if (impl_->opened) return;
      impl_->opened = true;
      Event_Open();
    });
    impl_->openTimer->start(0);
  }
}

Control::~Control() {
  // Stopped so that the timer cannot raise Open on a control being destroyed.
  if (impl_->openTimer) impl_->openTimer->stop();
  // The window pointer may be empty once the window is gone; otherwise the control leaves the
  // window's list.
  if (impl_->window != nullptr) std::erase(impl_->window->Impl().controls, this);
  if (QWidget* widget = impl_->Widget()) widget->hide();
}

PixelRect Control::Bounds() const { return impl_->bounds; }
void Control::SetBounds(int left, int top, int width, int height) {
  ApplyGeometry(left, top, width, height);
}

void Control::ApplyGeometry(int left, int top, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // The size is compared before it is stored, so a move alone, from (0,0,50,20) to (10,10,50,20),
  // raises no SizeChanged. SetBounds(0,0,-5,20) stores a width of 0.
  const bool resized = width != impl_->bounds.width || height != impl_->bounds.height;
  impl_->bounds = {left, top, width, height};
  if (QWidget* widget = impl_->Widget()) widget->setGeometry(left, top, width, height);
  if (resized) SizeChanged();
}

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
  // Setting the same cursor object again does nothing.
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
