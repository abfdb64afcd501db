/*
 * Sets Qt's application-wide override cursor to the wait cursor when a GUI application exists, and
 * restores the earlier one on destruction.
 */
#include "platform/windows/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tessel {

WaitCursor::WaitCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  shown_ = true;
}

WaitCursor::~WaitCursor() {
  if (shown_ && QCoreApplication::instance() != nullptr) QGuiApplication::restoreOverrideCursor();
}

}  // namespace tessel
