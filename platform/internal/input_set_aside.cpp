#include "platform/internal/input_set_aside.h"

#include <cstdint>

#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>

#include "platform/internal/held_back.h"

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

struct SetAsideState {
  QPointer<QAbstractEventDispatcher> watched;
  // A yield may have set input aside that no nudge has had read yet; yields before
  // the watch began can't be seen, so the first call nudges.
  bool pending = true;
  // A yield has turned the loop since the loop last woke on its own.
  bool yieldedSinceWake = false;
  NudgeWindow nudge;
};

SetAsideState& State() {
  static SetAsideState state;
  return state;
}

// Follows the loop through the dispatcher's wake-ups: those a yield's turn makes
// (while Yielding() holds), and those of the loop on its own.
void WatchYields() {
  SetAsideState& state = State();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr || dispatcher == state.watched) return;
  QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [] {
    SetAsideState& s = State();
    if (Yielding()) {
      s.pending = true;
      s.yieldedSinceWake = true;
    } else {
      s.yieldedSinceWake = false;
    }
  });
  state.watched = dispatcher;
}

xcb_connection_t* XConnection() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Makes the connection deliver an event of the program's own: an empty append to a
// property of the nudge window, which the server answers with a property change
// event.
void Nudge() {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  NudgeWindow& nudge = State().nudge;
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

}  // namespace

void ReadInputSetAsideByYields() {
  WatchYields();
  SetAsideState& state = State();
  if (!state.pending || Yielding()) return;
  Nudge();
  // A yield made since the loop woke was made on the way to this wait (a handler
  // raised here): the connection may still read this wait's events as that yield
  // asked, with input excluded, so the next wait nudges again.
  state.pending = state.yieldedSinceWake;
}

}  // namespace tessel
