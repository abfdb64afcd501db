#include "platform/windows/window.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>
#include <QThread>
#include <QWindow>

#include "platform/internal/control_impl.h"
#include "platform/internal/held_back.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/menu_bar_impl.h"
#include "platform/internal/program_loops.h"
#include "platform/internal/qt_bridge.h"
#include "platform/internal/typed_key.h"
#include "platform/internal/window_buffers.h"
#include "platform/internal/window_impl.h"
#include "platform/menus/menu_bar.h"
#include "platform/runtime/application.h"
#include "platform/runtime/program_start.h"
#include "platform/windows/control.h"
#include "platform/windows/key_text.h"
#include "platform/windows/push_button.h"

namespace tessel {
namespace {

// Makes the window the front window's own, so the window system keeps it over that
// one.
void FloatOver(QWidget* window, QWidget* front) {
  if (front == nullptr || front == window) return;
  window->winId();
  front->winId();
  if (QWindow* own = window->windowHandle()) own->setTransientParent(front->windowHandle());
}

// A floating window, and a sheet shown on its own, belong to the window a box would
// (the window in front, or the one that window belongs to) and stand beside it,
// serving its keys.
bool BesideItsWindow(Window::Frame frame) { return frame == Window::Frame::Floating || frame == Window::Frame::Sheet; }

// Hands a key that a window beside the window it belongs to left untaken on to that
// window, as though typed there. True when taken.
bool HandOnToOwner(const QWidget& beside, const QKeyEvent& key) {
  auto* owner = dynamic_cast<WindowWidget*>(OwnerOf(beside));
  if (owner == nullptr || owner == &beside || !owner->isVisible()) return false;
  QWidget* target = owner->focusWidget() != nullptr ? owner->focusWidget() : owner;
  return DeliverTypedKey(*target, key);
}

}  // namespace

void WindowWidget::closeEvent(QCloseEvent* event) {
  if (owner_ == nullptr || owner_->impl_->closed) {
    event->accept();
    return;
  }
  Window* owner = owner_;
  // The quit sequence has asked already.
  const Application* application = Application::Registered();
  const bool quitting = application != nullptr && application->Quitting();
  if (!quitting && owner->Event_CancelClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (owner_ == nullptr) return;  // the handler let the window go
  owner->impl_->closed = true;
  owner->Event_Close();
}

void WindowWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (owner_ != nullptr && owner_->impl_->modalLoop != nullptr) owner_->impl_->modalLoop->quit();
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
  // With a menu or a list open the keys are its own: one it has no use for (a menu of the
  // menu bar hands those to its bar, which passes them up here) is nobody's.
  if (QApplication::activePopupWidget() != nullptr) {
    event->ignore();
    return;
  }
  const std::string key = KeyText(*event);
  Window* owner = owner_;
  if (owner != nullptr && !key.empty() &&
      (owner->Event_KeyDown(key) || (owner_ != nullptr && owner->PressButtonForKey(key)))) {
    event->accept();
    return;
  }
  // One shown modally within its window keeps the keys to itself.
  if (owner_ != nullptr && !isModal() && BesideItsWindow(owner->FrameKind()) && HandOnToOwner(*this, *event)) {
    event->accept();
    return;
  }
  if (key.empty())
    QWidget::keyPressEvent(event);
  else
    event->ignore();
}

void WindowWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (owner_ == nullptr || event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // The bar serves this window while no window of it is active.
  if (const auto& bar = owner_->impl_->menuBar) bar->BarImpl().lastActive = this;
  owner_->Event_Activate();
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Laid out anew (the program's handlers run from here): its earlier drawing beyond
  // this size is not what it shows any more.
  lastFrame_.LaidOut(size());
  if (owner_ == nullptr) return;
  owner_->PlaceContent();
  owner_->FollowSize(width(), height() - owner_->MenuBarHeight());
}

void WindowWidget::KeepWantedFrame() {
  if (owner_ != nullptr) owner_->KeepWantedFrame();
}

void WindowWidget::customEvent(QEvent* event) {
  if (event->type() == FrameKnown()) KeepWantedFrame();
}

void WindowWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (owner_ == nullptr) return;
  owner_->impl_->bounds.left = geometry().x();
  owner_->impl_->bounds.top = geometry().y() + owner_->MenuBarHeight();
  // The window manager has framed the window: its decorations are known now.
  KeepWantedFrame();
}

void WindowWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Installed again at each showing does no harm; the native window may be new.
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
  if (owner_ != nullptr) KeepWantedFrame();
}

bool WindowWidget::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The widgets' repaints have just gone out to the screen: the window system is
  // given them before whatever runs next, an event or the code after a loop that
  // returns.
  if (event->type() == QEvent::UpdateRequest) lastFrame_.Keep();
  return handled;
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
  // Mapped: a window manager has framed the window by now, and its decorations
  // (read afresh after its frame extents change) are known.
  // The exposure goes on to the screen; the window itself hears of it as an event of
  // its own, held like any other while work yields.
  if (event->type() == QEvent::Expose && watched == windowHandle() && owner_ != nullptr) {
    QEvent known(FrameKnown());
    QCoreApplication::sendEvent(this, &known);
  }
  return QWidget::eventFilter(watched, event);
}

Window::Window() : impl_(std::make_unique<WindowImpl>()) {
  impl_->widget = QtOwned<WindowWidget>::Make(this);
  impl_->content = QtOwned<WindowContent>::Make(this, impl_->widget.get());
  const PixelRect& b = impl_->bounds;
  impl_->widget->setGeometry(b.left, b.top, b.width, b.height);
  PlaceContent();
}

Window::~Window() {
  *impl_->alive = false;
  if (impl_->content) impl_->content->Detach();
  if (impl_->modalLoop != nullptr) impl_->modalLoop->quit();
  for (Control* control : impl_->controls) control->Impl().window = nullptr;
  if (impl_->widget) {
    impl_->widget->Detach();
    impl_->widget->hide();
  }
}

std::string Window::Title() const { return impl_->widget->windowTitle().toStdString(); }
void Window::SetTitle(const std::string& title) { impl_->widget->setWindowTitle(QString::fromStdString(title)); }

PixelRect Window::Bounds() const { return impl_->bounds; }

void Window::SetBounds(int left, int top, int width, int height) {
  width = std::clamp(width, impl_->minWidth, std::max(impl_->minWidth, impl_->maxWidth));
  height = std::clamp(height, impl_->minHeight, std::max(impl_->minHeight, impl_->maxHeight));
  impl_->bounds.left = left;
  impl_->bounds.top = top;
  impl_->bounds.width = width;  // the menu bar's height follows the width
  impl_->bounds.height = height;
  KeepSizeLimits();
  const int menuHeight = MenuBarHeight();
  impl_->widget->setGeometry(left, top - menuHeight, width, height + menuHeight);
  PlaceContent();
  // A hidden widget hears of its new size only when shown: lay out now, so the
  // controls' places are right at once.
  FollowSize(width, height);
}

namespace {

// The window system's decorations around a top-level widget: none until it is framed.
QMargins Decorations(const QWidget& widget) {
  const QRect inner = widget.geometry();
  const QRect outer = widget.frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

void Window::PlaceFrame(int left, int top, int width, int height) {
  impl_->wantedFrame = PixelRect{left, top, width, height};
  const QMargins d = Decorations(*impl_->widget.get());
  impl_->placedDecorations = d;
  const int menuHeight = MenuBarHeight();
  SetBounds(left + d.left(), top + d.top() + menuHeight, width - d.left() - d.right(),
            height - d.top() - d.bottom() - menuHeight);
}

void Window::KeepWantedFrame() {
  if (!impl_->wantedFrame || Decorations(*impl_->widget.get()) == impl_->placedDecorations) return;
  const PixelRect f = *impl_->wantedFrame;
  PlaceFrame(f.left, f.top, f.width, f.height);
}

void Window::FollowSize(int width, int height) {
  impl_->bounds.width = width;
  impl_->bounds.height = height;
  const int dx = width - impl_->laidOutWidth;
  const int dy = height - impl_->laidOutHeight;
  if (dx == 0 && dy == 0) return;
  impl_->laidOutWidth = width;
  impl_->laidOutHeight = height;
  // By index: a handler raised by a change of size may add or remove controls.
  // Contained controls follow their container instead.
  for (std::size_t i = 0; i < impl_->controls.size(); ++i) {
    Control* control = impl_->controls[i];
    if (control->Container() == nullptr) control->FollowEdges(0, 0, dx, dy);
  }
  if (impl_->opened) Event_Resized();
}

int Window::MenuBarHeight() const {
  if (!impl_->menuBarView) return 0;
  const int height = impl_->menuBarView->heightForWidth(impl_->bounds.width);
  return height > 0 ? height : impl_->menuBarView->sizeHint().height();
}

void Window::PlaceContent() {
  const int width = impl_->widget->width();
  const int menuHeight = MenuBarHeight();
  if (impl_->menuBarView) impl_->menuBarView->setGeometry(0, 0, width, menuHeight);
  if (impl_->content) impl_->content->setGeometry(0, menuHeight, width, impl_->widget->height() - menuHeight);
}

void Window::SetMenuBar(std::shared_ptr<tessel::MenuBar> bar) {
  if (bar == impl_->menuBar) return;
  if (impl_->menuBarView) impl_->menuBarView->hide();
  impl_->menuBarView = {};
  impl_->menuBar = std::move(bar);
  if (impl_->menuBar) {
    impl_->menuBarView = QtOwned<QMenuBar>::Make(impl_->widget.get());
    impl_->menuBarView->setNativeMenuBar(false);
    impl_->menuBar->BarImpl().AddView(impl_->menuBarView.get());
    impl_->menuBarView->show();
  }
  // The content keeps its place and size and the window grows around it, unless the
  // whole frame was placed.
  if (const auto f = impl_->wantedFrame) {
    PlaceFrame(f->left, f->top, f->width, f->height);
    return;
  }
  const PixelRect b = impl_->bounds;
  SetBounds(b.left, b.top, b.width, b.height);
}

std::shared_ptr<MenuBar> Window::MenuBar() const { return impl_->menuBar; }

void Window::AddMenuHandler(std::string_view itemName, std::function<bool()> handler) {
  impl_->menuHandlers.Add(itemName, std::move(handler));
}

const MenuHandlers& Window::MenuHandlers() const { return impl_->menuHandlers; }

void Window::Show() {
  OpenWindow();
  impl_->closed = false;
  if (impl_->widget->isVisible()) {
    impl_->widget->raise();  // already shown: brought forward
    return;
  }
  const Frame frame = static_cast<Frame>(impl_->frame);
  QWidget* front = BesideItsWindow(frame) ? BoxOwner() : nullptr;
  ApplyFrame(front != nullptr && front != impl_->widget.get());
  FloatOver(impl_->widget.get(), front);
  // A start whose window could not be drawn ends before showing it blank.
  if (!WindowBufferCanBeHad(*impl_->widget.get())) EndIfStartingShortOfMemory();
  impl_->widget->show();
}

void Window::DrawNow() {
  WindowWidget* widget = impl_->widget.get();
  if (!widget->isVisible()) return;
  // The window system maps the window and then says it is exposed; until then a
  // paint reaches nothing.
  constexpr int kExposeWaitMs = 1000;
  QElapsedTimer waited;
  waited.start();
  for (QWindow* handle = widget->windowHandle();
       handle != nullptr && !handle->isExposed() && waited.elapsed() < kExposeWaitMs;) {
    TurnLoopHoldingBack();
    QThread::msleep(2);
  }
  widget->repaint();
  KeepLastFrames();
  QGuiApplication::sync();  // what was painted goes out to the window system now
}

void Window::ShowModal() { RunModal(nullptr); }
void Window::ShowModalWithin(Window& parent) { RunModal(&parent); }

void Window::RunModal(Window* parent) {
  if (impl_->modalLoop != nullptr || parent == this) return;  // already waiting for it
  OpenWindow();
  impl_->closed = false;
  WindowWidget* widget = impl_->widget.get();
  if (widget->isVisible()) widget->hide();
  ApplyFrame(parent != nullptr);
  widget->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  if (parent != nullptr) {
    // It belongs to the parent: the window system keeps it over the parent.
    FloatOver(widget, parent->impl_->widget.get());
    const PixelRect p = parent->Bounds();
    SetBounds(p.left + (p.width - Width()) / 2, p.top + std::max(0, (p.height - Height()) / 3), Width(), Height());
  }
  QEventLoop loop;
  impl_->modalLoop = &loop;
  const std::shared_ptr<bool> alive = impl_->alive;
  // Begun before the window shows: what the user gave the work before it does is the
  // work's, not the window's.
  LoopForTheProgram running;
  widget->show();
  widget->activateWindow();
  if (widget->isVisible() && !impl_->closed) running.Run(loop);
  if (!*alive) return;  // a handler let the window go while it was shown
  impl_->modalLoop = nullptr;
  widget->setWindowModality(Qt::NonModal);
}

void Window::ApplyFrame(bool owned) {
  WindowWidget* widget = impl_->widget.get();
  Qt::WindowFlags flags;
  switch (static_cast<Frame>(impl_->frame)) {
    case Frame::Document:
      // One that belongs to another window is that window's dialog: the window
      // system keeps only dialogs and floating windows over their owners.
      flags = owned ? Qt::Dialog : Qt::Window;
      break;
    case Frame::Sheet:
    case Frame::Modal:
      flags = Qt::Dialog;
      break;
    case Frame::Floating:
      flags = Qt::Tool;
      break;
    case Frame::Plain:
      flags = Qt::Window | Qt::FramelessWindowHint;
      break;
  }
  // Without a close box the frame has a title and nothing else: no close, minimise
  // or maximise button.
  if (!impl_->closeBox) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // A plain document window keeps the flags Qt gave it; setting flags remakes the
  // native window, so only a change does it.
  const int frameKey = (impl_->frame * 2 + (impl_->closeBox ? 1 : 0)) * 2 + (owned ? 1 : 0);
  const int documentKey = (static_cast<int>(Frame::Document) * 2 + 1) * 2;
  if (frameKey != impl_->appliedFrame && !(impl_->appliedFrame < 0 && frameKey == documentKey)) {
    widget->setWindowFlags(flags);
    impl_->appliedFrame = frameKey;
  }
  KeepSizeLimits();
}

void Window::KeepSizeLimits() {
  // The limits are the content's; the widget holds the menu bar too.
  WindowWidget* widget = impl_->widget.get();
  const int menuHeight = MenuBarHeight();
  if (impl_->resizable) {
    widget->setMinimumSize(impl_->minWidth, impl_->minHeight + menuHeight);
    widget->setMaximumSize(impl_->maxWidth, impl_->maxHeight + menuHeight);
  } else {
    widget->setFixedSize(impl_->bounds.width, impl_->bounds.height + menuHeight);
  }
}

Window::Frame Window::FrameKind() const { return static_cast<Frame>(impl_->frame); }
void Window::SetFrameKind(Frame frame) { impl_->frame = static_cast<int>(frame); }
bool Window::CloseBox() const { return impl_->closeBox; }
void Window::SetCloseBox(bool closeBox) { impl_->closeBox = closeBox; }
bool Window::Resizable() const { return impl_->resizable; }
void Window::SetResizable(bool resizable) {
  impl_->resizable = resizable;
  KeepSizeLimits();
}

void Window::SetMinimumSize(int width, int height) {
  impl_->minWidth = std::max(1, width);
  impl_->minHeight = std::max(1, height);
  const PixelRect b = impl_->bounds;
  SetBounds(b.left, b.top, b.width, b.height);  // brought within the new limits
}

void Window::SetMaximumSize(int width, int height) {
  impl_->maxWidth = std::max(1, width);
  impl_->maxHeight = std::max(1, height);
  const PixelRect b = impl_->bounds;
  SetBounds(b.left, b.top, b.width, b.height);
}

bool Window::HasBackColor() const { return impl_->hasBackColor; }
Color Window::BackColor() const { return impl_->backColor; }
void Window::SetBackColor(Color color) {
  impl_->hasBackColor = true;
  impl_->backColor = color;
  QPalette palette = impl_->widget->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  impl_->widget->setPalette(palette);
  impl_->widget->setAutoFillBackground(true);
}
void Window::ClearBackColor() {
  impl_->hasBackColor = false;
  impl_->widget->setPalette(QPalette());
  impl_->widget->setAutoFillBackground(false);
}

int Window::MouseX() const { return impl_->content->mapFromGlobal(QCursor::pos()).x(); }
int Window::MouseY() const { return impl_->content->mapFromGlobal(QCursor::pos()).y(); }

void Window::ClearFocus() {
  if (QWidget* focused = impl_->widget->focusWidget()) focused->clearFocus();
}

bool Window::PressButtonForKey(const std::string& key) {
  const bool isDefault = key == "\r" || key == "\x03";
  const bool isCancel = key == "\x1b";
  if (!isDefault && !isCancel) return false;
  for (Control* control : impl_->controls) {
    auto* button = dynamic_cast<PushButton*>(control);
    if (button == nullptr || !(isDefault ? button->Default() : button->Cancel())) continue;
    QWidget* widget = button->Impl().Widget();
    if (!button->Enabled() || widget == nullptr || !widget->isVisibleTo(impl_->widget.get())) continue;
    button->Push();
    return true;
  }
  return false;
}

void Window::Hide() { impl_->widget->hide(); }
bool Window::Visible() const { return impl_->widget->isVisible(); }
void Window::CloseWindow() { impl_->widget->close(); }

void Window::OpenWindow() {
  if (impl_->opened) return;
  impl_->opened = true;
  // By index: a handler may add controls (they open in turn) or remove them.
  for (std::size_t i = 0; i < impl_->controls.size(); ++i) {
    Control* control = impl_->controls[i];
    if (control->Impl().opened) continue;
    control->Impl().opened = true;
    control->Event_Open();
  }
  Event_Open();
}

bool Window::IsOpen() const { return impl_->opened; }

void Window::Event_Open() {
  if (Open) Open();
}
bool Window::PaintContent(Graphics& g) {
  impl_->paintAnswered = true;
  const std::shared_ptr<bool> alive = impl_->alive;
  Event_Paint(g);
  return *alive && impl_->paintAnswered;
}

void Window::Refresh() {
  if (impl_->content) impl_->content->update();
}

void Window::Event_Paint(Graphics& g) {
  if (Paint)
    Paint(g);
  else
    impl_->paintAnswered = false;
}
bool Window::Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(x, y) : false; }
void Window::Event_MouseUp(int x, int y) {
  if (MouseUp) MouseUp(x, y);
}

bool Window::Event_CancelClose() { return CancelClose ? CancelClose() : false; }
void Window::Event_Close() {
  if (Close) Close();
}
void Window::Event_Activate() {
  if (Activate) Activate();
}
bool Window::Event_KeyDown(const std::string& key) { return KeyDown ? KeyDown(key) : false; }
void Window::Event_Resized() {
  if (Resized) Resized();
}
void Window::Event_EnableMenuItems() {
  if (EnableMenuItems) EnableMenuItems();
}

}  // namespace tessel
