/*
 * Acts as a user's hands on the program's widgets. Key and mouse events are either built here and
 * sent through the application object, or, for the System variants and typed keys, handed to
 * QTest. HoldKeys and HoldPageKeys compare the wanted state with what Keyboard reports, so only
 * changes send events. Every event carries Command and Option as Control and Alt. One file-wide
 * flag, set by press and cleared by release, makes moves between them report the left button held.
 * Waits for showing and activation are bounded by five asks of three seconds each.
 */
#include "user_input.h"

#include <cctype>
#include <memory>
#include <utility>

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/internal/control_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/internal/x_connection.h"
#include "platform/windows/control.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/window.h"

namespace tessel::testing {
namespace {

// Shared by every Mouse call. After PressOn it stays true until ReleaseOn, so MoveOn in between
// reports a drag.
bool buttonDown = false;

// Reads the program's own key state, so an event's modifiers match what Keyboard will answer while
// the event is handled.
Qt::KeyboardModifiers HeldModifiers() {
  Qt::KeyboardModifiers modifiers;
  if (Keyboard::CommandDown()) modifiers |= Qt::ControlModifier;
  if (Keyboard::OptionDown()) modifiers |= Qt::AltModifier;
  return modifiers;
}

void Key(int key, bool down, bool wasDown) {
  // Sends nothing when the key is already in the wanted state, so no press arrives twice without
  // its release.
  if (down == wasDown) return;
  // A throwaway target: the event passes through the application object's notify and event filters
  // but reaches no widget.
  QObject target;
  // The key's own modifier bit follows the key, as the window system reports it.
  Qt::KeyboardModifiers modifiers = HeldModifiers();
  const Qt::KeyboardModifier own = key == Qt::Key_Control ? Qt::ControlModifier
                                   : key == Qt::Key_Alt   ? Qt::AltModifier
                                                          : Qt::NoModifier;
  // When Control goes down, HeldModifiers may not yet include Control, and this adds it; when it
  // goes up, this removes it. For any other key own is NoModifier, and setFlag leaves the set
  // unchanged.
  modifiers.setFlag(own, down);
  QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(&target, &event);
}

void Mouse(QEvent::Type type, Control& control, int x, int y) {
  QWidget* widget = control.Impl().Widget();
  const QPointF point(x, y);
  const QPointF global = widget->mapToGlobal(point);
  // A move names no button. The buttons held are read after the flag is updated, so a press
  // reports Left held and a release reports none, as Qt reports them.
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  if (type == QEvent::MouseButtonPress) buttonDown = true;
  if (type == QEvent::MouseButtonRelease) buttonDown = false;
  const Qt::MouseButtons buttons = buttonDown ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, point, global, button, buttons, HeldModifiers());
  QApplication::sendEvent(widget, &event);
}

// Bounds on waiting for a busy window manager, never times asserted.
constexpr int kAsks = 5, kEachMs = 3000;

}  // namespace

bool ShowAndWait(Window& window) {
  window.Show();
  QWidget* widget = window.Impl().Widget();
  // Waits up to kAsks times kEachMs, 15 seconds in all. A window without a widget counts as never
  // shown.
  return widget != nullptr && QTest::qWaitForWindowExposed(widget, kAsks * kEachMs);
}

QWidget* WidgetOf(Window& window) { return window.Impl().Widget(); }
namespace {

// Asks for the keyboard for the window on the screen, again while it has not come: a
// busy window manager may drop an activation asked for.
bool AskForTheKeyboard(QWidget& window) {
  // Each ask waits up to 3 seconds, so with 5 asks the keyboard may take up to 15 seconds.
  for (int ask = 0; ask < kAsks; ++ask) {
    window.activateWindow();
    if (WaitForTheKeyboard(window, kEachMs)) return true;
  }
  return false;
}

}  // namespace

bool ActivateAndWait(Window& window) {
  if (!ShowAndWait(window)) return false;
  return AskForTheKeyboard(*window.Impl().Widget());
}

bool ShowWithTheKeyboard(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, kAsks * kEachMs)) return false;
  return AskForTheKeyboard(window);
}

// Each of the three waits below has its own timeout, so the whole call may take up to three times
// timeoutMs.
bool WaitForTheKeyboard(QWidget& window, int timeoutMs) {
  // The window system's activation comes first; the widgets hear of it after.
  if (!QTest::qWaitForWindowActive(&window, timeoutMs) ||
      !QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, timeoutMs))
    return false;
  xcb_connection_t* connection = XConnection();
  // Without an X connection, as on the offscreen platform, Qt's own view of the active window is
  // all there is to wait for.
  if (connection == nullptr) return true;
  const auto id = static_cast<xcb_window_t>(window.winId());
  return QTest::qWaitFor(
      [&] {
        // Asks the server each time where its input focus is. Qt's active window is checked again
        // because it can change while the server catches up.
        const auto focus = TakeReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return focus != nullptr && focus->focus == id && QApplication::activeWindow() == &window;
      },
      timeoutMs);
}

bool DeactivateAll() {
  QApplication::setActiveWindow(nullptr);
  // True only when Qt reports no active window right after the call.
  return QApplication::activeWindow() == nullptr;
}

void HoldKeys(bool space, bool command, bool option) {
  // Each key's current state comes from Keyboard, so only keys whose state changes send an event.
  Key(Qt::Key_Space, space, Keyboard::SpaceDown());
  Key(Qt::Key_Control, command, Keyboard::CommandDown());
  Key(Qt::Key_Alt, option, Keyboard::OptionDown());
}

void EnterOn(Control& control, int x, int y) {
  QWidget* widget = control.Impl().Widget();
  const QPointF point(x, y);
  // The control's point serves as both its local and its window position.
  QEnterEvent event(point, point, widget->mapToGlobal(point));
  QApplication::sendEvent(widget, &event);
}

void ExitFrom(Control& control) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(control.Impl().Widget(), &event);
}

void MoveOn(Control& control, int x, int y) { Mouse(QEvent::MouseMove, control, x, y); }
void PressOn(Control& control, int x, int y) { Mouse(QEvent::MouseButtonPress, control, x, y); }
void ReleaseOn(Control& control, int x, int y) { Mouse(QEvent::MouseButtonRelease, control, x, y); }

namespace {

// The control's point in its window, where the window system reports the pointer.
std::pair<QWindow*, QPoint> InWindow(Control& control, int x, int y) {
  QWidget* widget = control.Impl().Widget();
  QWindow* window = widget->window()->windowHandle();
  // Maps through global coordinates. For example, a control 10 pixels into its window gives x + 10
  // in the window.
  return {window, window->mapFromGlobal(widget->mapToGlobal(QPoint(x, y)))};
}

}  // namespace

void SystemPressOn(Control& control, int x, int y) {
  const auto [window, at] = InWindow(control, x, y);
  // Unlike PressOn, this goes through QTest on the QWindow, Qt's path for window-system input, so
  // the application's record of held buttons follows it.
  QTest::mousePress(window, Qt::LeftButton, HeldModifiers(), at);
}

void SystemReleaseOn(Control& control, int x, int y) {
  const auto [window, at] = InWindow(control, x, y);
  QTest::mouseRelease(window, Qt::LeftButton, HeldModifiers(), at);
}

void TypeKeyIn(Window& window, char key) {
  QWidget* widget = window.Impl().Widget();
  if (key == '\r')
    QTest::keyClick(widget, Qt::Key_Return, HeldModifiers());
  else if (key == '\x1b')
    QTest::keyClick(widget, Qt::Key_Escape, HeldModifiers());
  else
    QTest::keyClick(widget, key, HeldModifiers());
}

void HoldLetter(char letter, bool down) {
  // For example, 'b' becomes 'B' and then Key_A + 1, which is Key_B. Passing !down as the previous
  // state means an event is always sent.
  const int key = Qt::Key_A + (std::toupper(static_cast<unsigned char>(letter)) - 'A');
  Key(key, down, !down);
}

void HoldPageKeys(bool pageUp, bool pageDown) {
  // The previous state comes from Keyboard's asynchronous key query for each page key.
  Key(Qt::Key_PageUp, pageUp, Keyboard::AsyncKeyDown(0x74));
  Key(Qt::Key_PageDown, pageDown, Keyboard::AsyncKeyDown(0x79));
}

void TypeKeyInto(Control& control, char key) {
  QWidget* widget = control.Impl().Widget();
  if (key == '\r')
    QTest::keyClick(widget, Qt::Key_Return);
  else if (key == kPageUp)
    QTest::keyClick(widget, Qt::Key_PageUp);
  else if (key == kPageDown)
    QTest::keyClick(widget, Qt::Key_PageDown);
  else
    QTest::keyClick(widget, key);
}

// A zero-time timer fires at the next turn of whichever event loop is running then, including a
// modal one's.
void RunSoon(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

void OnceAModalShows(std::function<void(QWidget*)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), poll] {
    if (QWidget* shown = QApplication::activeModalWidget()) {
      // The poll held itself; the copy running now is the last, and goes with its timer.
      *poll = nullptr;
      act(shown);
      return;
    }
    // Polls every 5 ms by handing each timer a copy of the function until a modal widget shows.
    QTimer::singleShot(5, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// Processes events while it waits, so timers and window-system events are delivered.
void Wait(int ms) { QTest::qWait(ms); }

}  // namespace tessel::testing
