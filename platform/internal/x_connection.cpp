/*
 * Finds Qt's connection to the X server, only when the application runs on the xcb platform, and
 * maps a root window to its screen.
 */
#include "platform/internal/x_connection.h"

#include <QGuiApplication>

namespace tessel {

xcb_connection_t* XConnection() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Null without a GUI application or off xcb, such as offscreen.
  if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

const xcb_screen_t* ScreenWithRoot(xcb_connection_t* connection, xcb_window_t root) {
  for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem > 0; xcb_screen_next(&screen))
    if (screen.data->root == root) return screen.data;
  return nullptr;
}

}  // namespace tessel
