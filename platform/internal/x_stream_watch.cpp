#include "platform/internal/x_stream_watch.h"

#include <cstdint>

#include <QCoreApplication>
#include <QPointer>

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/x_connection.h"

namespace tessel {
namespace {

// A small unmapped window of the program's own, on the X connection it was made on:
// a change to one of its properties comes back as an event nobody else sees and Qt
// has no use for. The server takes it away with the connection.
struct MarkWindow {
  QPointer<QCoreApplication> application;
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_WINDOW_NONE;
};

MarkWindow& TheMarkWindow() {
  static Immortal<MarkWindow> mark;
  return *mark;
}

// What Qt's X connection takes for user input. XInput's events all come as generic
// events.
bool IsUserInput(const xcb_generic_event_t& event) {
  switch (event.response_type & ~0x80) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
    case XCB_GE_GENERIC:
    case XCB_CLIENT_MESSAGE:
      return true;
    default:
      return false;
  }
}

// Watches what the X connection hands on to Qt: counts the marks it has handled, and
// keeps the hook run ahead of input.
class XEventWatch : public PlacedNativeFilter {
 public:
  static XEventWatch& Installed() {
    static XEventWatch watch;
    PlaceNativeFilter(NativeFilter::kXStreamWatch, watch);
    return watch;
  }

  std::uint64_t marksSent = 0;
  std::uint64_t marksHandled = 0;
  std::function<void()> beforeInput;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if ((event.response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (change.window == TheMarkWindow().window && change.window != XCB_WINDOW_NONE) ++marksHandled;
    }
    return false;
  }
};

// Makes the connection deliver an event of the program's own: an empty append to a
// property of the mark window, which the server answers with a property change
// event. False off X.
bool PutAMark() {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return false;
  XEventWatch::Installed();
  MarkWindow& mark = TheMarkWindow();
  if (mark.application == nullptr || mark.connection != connection) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return false;
    mark = {QCoreApplication::instance(), connection, xcb_generate_id(connection)};
    // The values in the order of their mask bits: override-redirect, event mask.
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, mark.window, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      values);
  }
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, mark.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
  ++XEventWatch::Installed().marksSent;
  return true;
}

}  // namespace

std::uint64_t MarkTheXStream() { return PutAMark() ? XEventWatch::Installed().marksSent : 0; }

std::uint64_t MarksHandled() { return XEventWatch::Installed().marksHandled; }

void RunBeforeEachInput(std::function<void()> before) { XEventWatch::Installed().beforeInput = std::move(before); }

void RaiseBeforeInput(const xcb_generic_event_t& event) {
  if (!IsUserInput(event)) return;
  // Copied first: the hook may replace itself.
  if (const std::function<void()> before = XEventWatch::Installed().beforeInput) before();
}

}  // namespace tessel
