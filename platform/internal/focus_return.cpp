#include "platform/internal/focus_return.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace tessel {
namespace {

// Hands the keyboard back as the dialog it watches hides.
class HideWatch : public QObject {
 public:
  explicit HideWatch(QDialog& dialog) : back_(dialog.parentWidget()) { dialog.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType())
      back_.Restore(*static_cast<QWidget*>(watched));
    return false;
  }

 private:
  FocusReturn back_;
};

// The window a popup was opened from (a completer's list stands for its field's
// window, a menu for its bar's); any other window stands for itself.
const QWidget* OriginOf(const QWidget* window) {
  while (window != nullptr && window->windowType() == Qt::Popup) {
    const QWidget* from = window->focusProxy() != nullptr ? window->focusProxy() : window->parentWidget();
    const QWidget* origin = from != nullptr ? from->window() : nullptr;
    if (origin == window) break;
    window = origin;
  }
  return window;
}

// Whether the window system's keyboard focus is on the window, or on a popup opened
// from it.
bool HoldsKeyboard(const QWidget& window) {
  const QWindow* focused = QGuiApplication::focusWindow();
  while (focused != nullptr && focused->parent() != nullptr) focused = focused->parent();
  if (focused == nullptr) return false;
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == focused) return OriginOf(top) == &window;
  return false;
}

}  // namespace

FocusReturn::FocusReturn(const QWidget* owner) : window_(QApplication::activeWindow()) {
  if (window_ == nullptr && owner != nullptr) window_ = owner->window();
}

void FocusReturn::Restore(const QWidget& leaving) const {
  QWidget* window = window_.data();
  if (window == nullptr || window == &leaving || !window->isVisible()) return;
  // Qt lets go of the hidden widget's activation at once, the window system's focus
  // only when it reports the change: a window that never had the keyboard, or lost
  // it to another, takes nothing.
  if (!HoldsKeyboard(leaving)) return;
  // Without a window manager Qt sets the X input focus itself; with one it asks it.
  window->activateWindow();
}

int ExecModal(QDialog& dialog) {
  const HideWatch watch(dialog);
  return dialog.exec();
}

}  // namespace tessel
