/*
 * True only while Qt reports a button held; false when no Qt application exists.
 */
#include "platform/windows/mouse_button.h"

#include <QGuiApplication>

namespace tessel {

bool MouseButtonDown() {
  return QGuiApplication::instance() != nullptr && QGuiApplication::mouseButtons() != Qt::NoButton;
}

}  // namespace tessel
