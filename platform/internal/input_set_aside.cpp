#include "platform/internal/input_set_aside.h"

#include <cstdint>

#include <QCoreApplication>
#include <QPointer>

#include "platform/internal/x_connection.h"

namespace tessel {
namespace {

// A small unmapped window of the program's own, on the X connection it was made on:
// a change to one of its properties comes back as an event nobody else sees and Qt
// has no use for. The server takes it away with the connection.
struct NudgeWindow {
  QPointer<QCoreApplication> application;
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_WINDOW_NONE;
};

NudgeWindow& TheNudgeWindow() {
  static NudgeWindow nudge;
  return nudge;
}

}  // namespace

// Makes the connection deliver an event of the program's own: an empty append to a
// property of the nudge window, which the server answers with a property change
// event.
void ReadInputSetAside() {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  NudgeWindow& nudge = TheNudgeWindow();
  if (nudge.application == nullptr || nudge.connection != connection) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return;
    nudge = {QCoreApplication::instance(), connection, xcb_generate_id(connection)};
    // The values in the order of their mask bits: override-redirect, event mask.
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, nudge.window, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      values);
  }
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, nudge.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
}

}  // namespace tessel
