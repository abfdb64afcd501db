/*
 * Reads the primary screen's available geometry from Qt, returning an empty rectangle when there
 * is no application or no primary screen.
 */
#include "platform/windows/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessel {

PixelRect MainScreenAvailableArea() {
  if (QGuiApplication::instance() == nullptr) return {};
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect area = screen->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace tessel
