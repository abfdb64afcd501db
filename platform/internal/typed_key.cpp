/*
 * Delivers a key as though typed into a widget: it first offers the widget a shortcut-override
 * event, then hands the key to the menu bar of the widget's window, and finally sends it as an
 * ordinary key press.
 */
#include "platform/internal/typed_key.h"

#include <memory>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

#include "platform/internal/menu_bar_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/windows/window.h"

namespace tessel {

bool DeliverTypedKey(QWidget& target, const QKeyEvent& key) {
  const QPointer<QWidget> to(&target);
  QKeyEvent claim(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                  quint16(key.count()));
  // Ignored from the start, so the claim counts as accepted only if the widget accepts it.
  claim.ignore();
  // The menu bar readies its items as it sees this, as for a key typed there.
  QCoreApplication::sendEvent(&target, &claim);
  // Handling the claim may destroy the widget; the QPointer then reads null and the key counts as
  // taken.
  if (!to) return true;
  const auto* top = dynamic_cast<const WindowWidget*>(target.window());
  const Window* window = top != nullptr ? top->Owner() : nullptr;
  if (!claim.isAccepted() && window != nullptr && window->MenuBar() &&
      RunShortcut(*window->MenuBar(), QKeySequence(key.keyCombination())))
    return true;
  const std::unique_ptr<QKeyEvent> press(key.clone());
  // Accepted before sending, so the result is false only when the widget chain ignores it.
  press->accept();
  QCoreApplication::sendEvent(to.data(), press.get());
  return press->isAccepted();
}

}  // namespace tessel
