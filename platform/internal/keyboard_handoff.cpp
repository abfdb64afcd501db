#include "platform/internal/keyboard_handoff.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include "platform/internal/input_filters.h"
#include "platform/internal/outside_events.h"
#include "platform/internal/x_connection.h"

namespace tessel {
namespace {

// Ownership chains are short; the bound only guards against a cycle.
constexpr int kMaxOwners = 16;

// Windows the window system gives the keyboard to: menus, completer lists and tool
// tips never take it from the window they serve.
bool TakesKeyboard(const QWidget& window) {
  switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
  }
}

QWidget* WidgetOf(const QWindow* handle) {
  if (handle == nullptr) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == handle) return top;
  return nullptr;
}

}  // namespace

QWidget* OriginOf(QWidget* window) {
  for (int i = 0; i < kMaxOwners && window != nullptr && window->windowType() == Qt::Popup; ++i) {
    QWidget* from = window->focusProxy() != nullptr ? window->focusProxy() : window->parentWidget();
    QWidget* origin = from != nullptr ? from->window() : nullptr;
    if (origin == window) break;
    window = origin;
  }
  return window;
}

namespace {

// The top-level window the window system's keyboard is on, as Qt last heard: a popup
// stands for the window it was opened from.
QWidget* KeyboardWindow() {
  const QWindow* focused = QGuiApplication::focusWindow();
  while (focused != nullptr && focused->parent() != nullptr) focused = focused->parent();
  return OriginOf(WidgetOf(focused));
}

// The window is the owner or one of its own, up its chain of owners.
bool IsOwnedBy(const QWidget& window, const QWidget& owner) {
  const QWidget* up = &window;
  for (int i = 0; i < kMaxOwners && up != nullptr; ++i, up = OwnerOf(*up))
    if (up == &owner) return true;
  return false;
}

// The windows an open modal dialog keeps the keyboard from, as Qt blocks them: all
// but its own for a dialog modal to the program; for one modal to a window, that
// window, the windows it belongs to, and theirs (a floating window over it too).
bool BlockedBy(const QWidget& modal, const QWidget& window) {
  if (IsOwnedBy(window, modal)) return false;
  if (modal.windowModality() == Qt::ApplicationModal) return true;
  const QWidget* owner = OwnerOf(modal);
  for (int i = 0; i < kMaxOwners && owner != nullptr; ++i, owner = OwnerOf(*owner))
    if (IsOwnedBy(window, *owner)) return true;
  return false;
}

bool IsDocumentWindow(const QWidget& window) {
  return window.windowType() == Qt::Window && OwnerOf(window) == nullptr && TakesKeyboard(window);
}

// The window the X server's keyboard is on: a window, the root, PointerRoot or none.
xcb_window_t XKeyboardWindow(xcb_connection_t* connection) {
  const auto focus = TakeReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return focus != nullptr ? focus->focus : static_cast<xcb_window_t>(XCB_NONE);
}

// No window has the X server's keyboard: it is with the root window (where it goes
// when the window that had it leaves), follows the pointer (as the server starts)
// or is nowhere. A window manager keeps it on a window, one of its own when no
// program's has it.
bool XKeyboardOnNoWindow(xcb_connection_t* connection) {
  const xcb_window_t focus = XKeyboardWindow(connection);
  return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || ScreenWithRoot(connection, focus) != nullptr;
}

class KeyboardHandoff : public QObject {
 public:
  static KeyboardHandoff& Instance() {
    static KeyboardHandoff handoff;
    return handoff;
  }

  // Watches the application object, once.
  void Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || watched_ == app) return;
    watched_ = app;
    document_ = nullptr;
    asked_ = nullptr;
    appearing_ = nullptr;
    PlaceAppFilter(AppFilter::kKeyboardHandoff, *this);
    if (auto* gui = qobject_cast<QGuiApplication*>(app))
      ConnectRefusingWantOfMemory(gui, &QGuiApplication::focusWindowChanged, this,
                                  [this](QWindow* now) { FocusChanged(now); });
  }

  // The document window, unless it is except: the one that had the keyboard last,
  // else any shown window of its own.
  QWidget* DocumentWindow(const QWidget* except) const {
    if (document_ != nullptr && document_ != except && document_->isVisible()) return document_;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != except && top->isVisible() && IsDocumentWindow(*top)) return top;
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (watched->isWidgetType()) {
          auto* widget = static_cast<QWidget*>(watched);
          if (!widget->isWindow()) break;
          // Told as it is hidden, before it leaves the screen; at each showing, since
          // the native window may be new.
          if (QWindow* handle = widget->windowHandle())
            connect(handle, &QWindow::visibleChanged, this, &KeyboardHandoff::VisibleChanged, Qt::UniqueConnection);
          // Qt asks the window system to give a modal window the keyboard.
          if (widget->isModal() && TakesKeyboard(*widget)) asked_ = widget->windowHandle();
          if (IsDocumentWindow(*widget)) appearing_ = widget->windowHandle();
        }
        break;
      case QEvent::Expose:
        if (!watched->isWindowType()) break;
        // A window of its own taken off the screen (by the user's tools or another
        // program) appears anew when it comes back.
        if (auto* handle = static_cast<QWindow*>(watched); !handle->isExposed()) {
          const QWidget* widget = WidgetOf(handle);
          if (widget != nullptr && widget->isVisible() && IsDocumentWindow(*widget)) appearing_ = handle;
          break;
        }
        // A window of its own shown last, now on the screen, takes the keyboard when
        // no window has it: without a window manager nobody else gives it one.
        if (watched == appearing_) {
          appearing_ = nullptr;
          QWidget* widget = WidgetOf(static_cast<QWindow*>(watched));
          xcb_connection_t* connection = XConnection();
          if (widget != nullptr && widget->isVisible() && connection != nullptr && XKeyboardOnNoWindow(connection)) {
            // A box open over it keeps the keyboard from it.
            QWidget* modal = ModalOver(*widget);
            Give(modal != nullptr ? *modal : *widget);
          }
        }
        break;
      case QEvent::MouseButtonPress:
        // A press on a window without the keyboard asks for it, first thing.
        if (watched->isWindowType()) {
          auto* window = static_cast<QWindow*>(watched);
          const QWidget* widget = WidgetOf(window);
          if (widget != nullptr && window != QGuiApplication::focusWindow() && TakesKeyboard(*widget)) asked_ = window;
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  KeyboardHandoff() = default;

  // Hidden by the program or the user (a window manager's minimising leaves it
  // shown), about to leave the screen. Connected as itself, which Qt connects once to
  // each window, so it keeps the want-of-memory rule (outside_events.h) here.
  void VisibleChanged(bool visible) {
    RefusedForWantOfMemory([&] {
      const QWidget* widget = visible ? nullptr : WidgetOf(qobject_cast<QWindow*>(sender()));
      if (widget != nullptr && TakesKeyboard(*widget) &&
          (KeyboardWindow() == widget || (asked_ != nullptr && asked_ == widget->windowHandle())))
        Gone(*widget);
    });
  }

  void FocusChanged(QWindow* now) {
    while (now != nullptr && now->parent() != nullptr) now = now->parent();
    if (now == nullptr) return;
    if (asked_ == now) asked_ = nullptr;
    QWidget* widget = WidgetOf(now);
    if (widget == nullptr || !TakesKeyboard(*widget)) return;
    // The window system answered a request for a window that has gone meanwhile:
    // it takes the keyboard with it as it goes.
    if (!widget->isVisible()) {
      Gone(*widget);
      return;
    }
    // The keyboard reached a window an open modal dialog stands over: Qt itself
    // moves it there when a floating window blocked by a dialog shown within its
    // owner loses it, as the dialog takes it. The dialog has it, by way of that window:
    // Qt may name it while the X server's keyboard is the dialog's already (as a
    // window manager answers a floating window asked for it), and the server tells of
    // no change then.
    if (QWidget* modal = ModalOver(*widget)) {
      Give(*modal, widget);
      return;
    }
    if (IsDocumentWindow(*widget)) document_ = widget;
  }

  // The window that should have the keyboard after leaving: the modal dialog still
  // open, else the first shown window up the chain of owners, else the document
  // window.
  QWidget* Next(const QWidget& leaving) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &leaving && modal->isVisible()) return modal;
    QWidget* owner = OwnerOf(leaving);
    for (int i = 0; i < kMaxOwners && owner != nullptr; ++i, owner = OwnerOf(*owner))
      if (owner != &leaving && owner->isVisible() && TakesKeyboard(*owner)) return owner;
    return DocumentWindow(&leaving);
  }

  void Gone(const QWidget& leaving) {
    if (QWidget* next = Next(leaving)) Give(*next, &leaving);
  }

  // Asks the window system to give the window the keyboard, and remembers the ask.
  void Give(QWidget& next, const QWidget* leaving = nullptr) {
    asked_ = next.windowHandle();
    GiveKeyboard(next, leaving);
  }

  // On X the program sets the keyboard focus itself, while the window that has it is
  // still on the screen. A window manager hands the keyboard of a window that leaves
  // to a window of its own choosing, stamped later than any time the program has
  // seen, so a request made afterwards with Qt's stamp loses (the X server ignores a
  // focus change older than the last); and one made through the window manager
  // before may be taken as one for the modal box still over the window. Elsewhere
  // Qt does it.
  static void GiveKeyboard(QWidget& next, const QWidget* leaving = nullptr) {
    xcb_connection_t* connection = XConnection();
    const QWindow* handle = next.windowHandle();
    if (connection == nullptr || handle == nullptr || !handle->isExposed()) {
      next.activateWindow();
      return;
    }
    const auto target = static_cast<xcb_window_t>(handle->winId());
    // The X server tells of no change when the keyboard is there already, though Qt
    // may not have taken it there: a window manager can move it to a window a modal
    // dialog stands over, which Qt then leaves inactive. By way of the window that
    // leaves, still on the screen, Qt hears of the keyboard arriving.
    const QWindow* from = leaving != nullptr ? leaving->windowHandle() : nullptr;
    if (from != nullptr && from->isExposed() && XKeyboardWindow(connection) == target)
      xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(from->winId()),
                          XCB_CURRENT_TIME);
    // Now, not at the time of the last event Qt saw: the program acts for the user
    // (the answer to a box, the start), and no later change of focus is the user's.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
    xcb_flush(connection);
  }

  QPointer<QCoreApplication> watched_;
  // The window of its own that had the keyboard last.
  QPointer<QWidget> document_;
  // The window the window system was last asked to give the keyboard, until it does.
  QPointer<QWindow> asked_;
  // The window of its own shown last, until it is on the screen.
  QPointer<QWindow> appearing_;
};

void InstallHandoff() { KeyboardHandoff::Instance().Install(); }

}  // namespace

// Every application object gets the watch as it is made, so no window escapes it.
Q_COREAPP_STARTUP_FUNCTION(InstallHandoff)

QWidget* OwnerOf(const QWidget& window) {
  if (QWidget* parent = window.parentWidget()) return parent->window();
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? WidgetOf(handle->transientParent()) : nullptr;
}

QWidget* WindowWithId(WId id) {
  QWidget* widget = QWidget::find(id);
  return widget != nullptr ? widget->window() : nullptr;
}

QWidget& KeyTargetIn(QWidget& window) { return window.focusWidget() != nullptr ? *window.focusWidget() : window; }

bool ComposesKeys(const QWidget& widget) { return widget.inputMethodQuery(Qt::ImEnabled).toBool(); }

QWidget* ModalOver(const QWidget& window) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != &window && modal->isVisible() && BlockedBy(*modal, window) ? modal : nullptr;
}

QWidget* BoxOwner() {
  InstallHandoff();
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal->isVisible()) return modal;
  QWidget* front = QApplication::activeWindow();
  // A hidden window may still be Qt's active one while it waits to be let go: a box
  // made on it would go with it, in the middle of its own loop.
  if (front != nullptr && !front->isVisible()) front = nullptr;
  for (int i = 0; i < kMaxOwners && front != nullptr; ++i) {
    QWidget* owner = OwnerOf(*front);
    if (owner == nullptr || !owner->isVisible()) return front;
    front = owner;
  }
  return KeyboardHandoff::Instance().DocumentWindow(nullptr);
}

}  // namespace tessel
