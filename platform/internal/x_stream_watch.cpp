#include "platform/internal/input_set_aside.h"

#include <cstdint>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/loop_waits.h"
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
  static Immortal<NudgeWindow> nudge;
  return *nudge;
}

// Set from the end of an excluding turn (outside any other) until the loop begins its
// next turn.
bool& ExclusionMayLinger() {
  static bool lingers = false;
  return lingers;
}

// The run loop begins a turn with flags of its own: after an excluding turn, it is
// woken so that it reads the X connection once more.
void TurnBegins() {
  if (!ExclusionMayLinger()) return;
  ExclusionMayLinger() = false;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// What Qt's X connection takes for user input: what it sets aside while input is
// excluded. XInput's events all come as generic events.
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

// Watches what the X connection hands on to Qt: counts the nudges it has handled,
// and runs the hook ahead of input.
class XEventWatch : public PlacedNativeFilter {
 public:
  static XEventWatch& Installed() {
    static XEventWatch watch;
    PlaceNativeFilter(NativeFilter::kInputSetAside, watch);
    return watch;
  }

  std::uint64_t nudgesSent = 0;
  std::uint64_t nudgesHandled = 0;
  std::function<void()> beforeInput;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if ((event.response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (change.window == TheNudgeWindow().window && change.window != XCB_WINDOW_NONE) ++nudgesHandled;
    } else if (IsUserInput(event) && beforeInput) {
      beforeInput();
    }
    return false;
  }
};

// Makes the connection deliver an event of the program's own: an empty append to a
// property of the nudge window, which the server answers with a property change
// event. False off X.
bool Nudge() {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return false;
  XEventWatch::Installed();
  NudgeWindow& nudge = TheNudgeWindow();
  if (nudge.application == nullptr || nudge.connection != connection) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return false;
    nudge = {QCoreApplication::instance(), connection, xcb_generate_id(connection)};
    // The values in the order of their mask bits: override-redirect, event mask.
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, nudge.window, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      values);
  }
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, nudge.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
  ++XEventWatch::Installed().nudgesSent;
  return true;
}

}  // namespace

std::uint64_t MarkTheXStream() { return Nudge() ? XEventWatch::Installed().nudgesSent : 0; }

std::uint64_t MarksHandled() { return XEventWatch::Installed().nudgesHandled; }

void ReadInputSetAside() { Nudge(); }

bool ReadInputSetAsideNow() {
  const XEventWatch& watch = XEventWatch::Installed();
  const std::uint64_t handledBefore = watch.nudgesHandled;
  if (!Nudge()) return false;
  QElapsedTimer waited;
  waited.start();
  // The nudge comes back through Qt's reader thread; the loop is turned until Qt has
  // handled it, and with it everything set aside before it.
  while (watch.nudgesHandled == handledBefore) {
    if (waited.elapsed() > 1000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (watch.nudgesHandled == handledBefore) QThread::usleep(200);
  }
  // What the connection handed on is delivered with the turn that handled it; one
  // more turn delivers anything a handler there queued.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return true;
}

void ExcludingTurnEnded() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr) return;
  static QPointer<QAbstractEventDispatcher> watched;
  if (watched != dispatcher) {
    // A turn begins with the loop about to wait (before any step that may turn it) or
    // with a turn that does not wait; a waiting turn's end is as good.
    EachTimeTheLoopWaits(LoopWaitStep::kTurnBegins, TurnBegins);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, TurnBegins);
    watched = dispatcher;
  }
  ExclusionMayLinger() = true;
}

void RunBeforeEachInput(std::function<void()> before) { XEventWatch::Installed().beforeInput = std::move(before); }

}  // namespace tessel
