/*
 * Ties a Window to its Qt widgets: a top-level WindowWidget holds an optional menu bar strip at
 * the top and a content widget below it, and the Window's bounds describe only the content. The
 * widget's close, move and resize events update the Window's state and raise its events. Every
 * change of size, whether from Qt or from SetBounds, goes through FollowSize, which moves locked
 * controls by the change since the last layout. OpenWindow raises Open once on the controls and
 * the window.
 */
#include "platform/window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>

#include "platform/control.h"
#include "platform/control_impl.h"
#include "platform/menu_bar.h"
#include "platform/menu_bar_impl.h"
#include "platform/window_impl.h"

namespace tessel {

void WindowWidget::closeEvent(QCloseEvent* event) {
  // Accepted in every case, so the widget closes even after its Window has let it go.
  event->accept();
  // The closed flag keeps a second close from raising Close again; Show clears it.
  if (owner_ == nullptr || owner_->impl_->closed) return;
  owner_->impl_->closed = true;
  owner_->Event_Close();
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (owner_ == nullptr) return;
  owner_->PlaceContent();
  // The widget's height includes the menu bar, so the bar is taken off first: a 300 x 324 widget
  // with a 24-pixel bar lays the content out for 300 x 300.
  owner_->FollowSize(event->size().width(), event->size().height() - owner_->MenuBarHeight());
}

void WindowWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (owner_ == nullptr) return;
  owner_->impl_->bounds.left = geometry().x();
  // Bounds are the content's, so the top lies below the menu bar by its height.
  owner_->impl_->bounds.top = geometry().y() + owner_->MenuBarHeight();
}

// The widget starts at the default bounds, 300 x 300 at (100, 100); the laid-out size already
// matches them, so no layout runs here.
Window::Window() : impl_(std::make_unique<WindowImpl>()) {
  impl_->widget = QtOwned<WindowWidget>::Make(this);
  impl_->content = QtOwned<QWidget>::Make(impl_->widget.get());
  const PixelRect& b = impl_->bounds;
  impl_->widget->setGeometry(b.left, b.top, b.width, b.height);
  PlaceContent();
}

Window::~Window() {
  // Controls that outlive the window lose their pointer to it, and the detached widget's later
  // events no longer reach this Window.
  for (Control* control : impl_->controls) control->Impl().window = nullptr;
  if (impl_->widget) {
    impl_->widget->Detach();
    impl_->widget->hide();
  }
}

std::string Window::Title() const { return impl_->widget->windowTitle().toStdString(); }
void Window::SetTitle(const std::string& title) {
  impl_->widget->setWindowTitle(QString::fromStdString(title));
}

PixelRect Window::Bounds() const { return impl_->bounds; }

void Window::SetBounds(int left, int top, int width, int height) {
  // A width of 0 or -5 becomes 1.
  width = std::max(1, width);
  height = std::max(1, height);
  impl_->bounds.left = left;
  impl_->bounds.top = top;
  impl_->bounds.width = width;  // the menu bar's height follows the width
  const int menuHeight = MenuBarHeight();
  // The widget reaches up by the bar's height: with a 24-pixel bar, a top of 100 puts the widget
  // at 76, 24 pixels taller than the content.
  impl_->widget->setGeometry(left, top - menuHeight, width, height + menuHeight);
  PlaceContent();
  // A hidden widget hears of its new size only when shown: lay out now, so the
  // controls' places are right at once.
  FollowSize(width, height);
}

// Bounds always take the new size, but controls move only by the change from the last laid-out
// size, so a second call for the same size, such as SetBounds' own after the widget's resize
// event, does nothing more.
void Window::FollowSize(int width, int height) {
  impl_->bounds.width = width;
  impl_->bounds.height = height;
  const int dx = width - impl_->laidOutWidth;
  const int dy = height - impl_->laidOutHeight;
  if (dx == 0 && dy == 0) return;
  impl_->laidOutWidth = width;
  impl_->laidOutHeight = height;
  // By index: a handler raised by a change of size may add or remove controls.
  for (std::size_t i = 0; i < impl_->controls.size(); ++i) {
    Control* control = impl_->controls[i];
    int left = control->Left(), top = control->Top();
    int controlWidth = control->Width(), controlHeight = control->Height();
    // Locked left and right, a control stretches by dx; locked right only, it moves: with dx 20, a
    // 100-wide control at 50 becomes 120 wide, or moves to 70.
    if (control->LockRight) (control->LockLeft ? controlWidth : left) += dx;
    if (control->LockBottom) (control->LockTop ? controlHeight : top) += dy;
    control->ApplyGeometry(left, top, controlWidth, controlHeight);
  }
  // A hidden window that was never opened is still laid out but raises no Resized.
  if (impl_->opened) Event_Resized();
}

int Window::MenuBarHeight() const {
  if (!impl_->menuBarView) return 0;
  // A bar that wraps its menus needs more height at small widths; a non-positive answer falls back
  // to the size hint.
  const int height = impl_->menuBarView->heightForWidth(impl_->bounds.width);
  return height > 0 ? height : impl_->menuBarView->sizeHint().height();
}

void Window::PlaceContent() {
  const int width = impl_->widget->width();
  const int menuHeight = MenuBarHeight();
  // The bar spans the widget's width at the top, and the content takes the height left below it.
  if (impl_->menuBarView) impl_->menuBarView->setGeometry(0, 0, width, menuHeight);
  if (impl_->content) impl_->content->setGeometry(0, menuHeight, width, impl_->widget->height() - menuHeight);
}

void Window::SetMenuBar(std::shared_ptr<tessel::MenuBar> bar) {
  // Setting the bar already shown does nothing.
  if (bar == impl_->menuBar) return;
  if (impl_->menuBarView) impl_->menuBarView->hide();
  impl_->menuBarView = {};
  impl_->menuBar = std::move(bar);
  if (impl_->menuBar) {
    impl_->menuBarView = QtOwned<QMenuBar>::Make(impl_->widget.get());
    // Kept inside the window rather than given to a system-wide menu bar, so MenuBarHeight counts
    // it.
    impl_->menuBarView->setNativeMenuBar(false);
    impl_->menuBar->BarImpl().AddView(impl_->menuBarView.get());
    impl_->menuBarView->show();
  }
  // The content keeps its place and size; the window grows around it.
  const PixelRect b = impl_->bounds;
  SetBounds(b.left, b.top, b.width, b.height);
}

std::shared_ptr<MenuBar> Window::MenuBar() const { return impl_->menuBar; }

void Window::AddMenuHandler(std::string_view itemName, std::function<bool()> handler) {
  impl_->menuHandlers.Add(itemName, std::move(handler));
}

void Window::Show() {
  OpenWindow();
  // Opening comes before showing, so Open handlers can fill the window before it appears; clearing
  // closed lets a closed window that is shown again raise Close again.
  impl_->closed = false;
  impl_->widget->show();
}

void Window::Hide() { impl_->widget->hide(); }
bool Window::Visible() const { return impl_->widget->isVisible(); }
// Goes through Qt's close, so closeEvent raises Close as the close box does.
void Window::CloseWindow() { impl_->widget->close(); }

void Window::OpenWindow() {
  if (impl_->opened) return;
  impl_->opened = true;
  // By index: a handler may add controls (they open in turn) or remove them.
  for (std::size_t i = 0; i < impl_->controls.size(); ++i) {
    Control* control = impl_->controls[i];
    // A control opened already is skipped, so none hears Open twice.
    if (control->Impl().opened) continue;
    control->Impl().opened = true;
    control->Event_Open();
  }
  Event_Open();
}

bool Window::IsOpen() const { return impl_->opened; }

// Each Event_ default calls its matching member only when one is set.
void Window::Event_Open() {
  if (Open) Open();
}
void Window::Event_Close() {
  if (Close) Close();
}
void Window::Event_Resized() {
  if (Resized) Resized();
}
void Window::Event_EnableMenuItems() {
  if (EnableMenuItems) EnableMenuItems();
}

}  // namespace tessel
