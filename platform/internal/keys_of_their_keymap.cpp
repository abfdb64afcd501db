/*
 * Installs a native filter on the X connection once per application object. The filter catches key
 * presses and releases typed before the latest keymap change the connection handled. Each one is
 * read through an XKeyReader with the keymap in force when it was typed, then held for its target
 * widget, instead of being left to Qt to read with the newer keymap. Every X event is shown to the
 * reader first, so it keeps its place in the stream.
 */
#include "platform/internal/keys_of_their_keymap.h"

#include <memory>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/internal/held_back.h"
#include "platform/internal/immortal.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_key.h"
#include "platform/internal/x_keyboard.h"

namespace tessel {
namespace {

class KeysOfTheirKeymap : public QAbstractNativeEventFilter {
 public:
  explicit KeysOfTheirKeymap(xcb_connection_t* connection) : connection_(connection), reader_(connection) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    reader_.Saw(event);
    const int kind = event.response_type & ~0x80;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    // Keys typed under the keymap still in force go to Qt as usual.
    if (!TypedBeforeTheKeymapChanged(connection_, key)) return false;
    QWidget* window = WindowWithId(WId(key.event));
    // A blocked window's keys are left to the box's own filter.
    if (window == nullptr || ModalOver(*window) != nullptr) return false;
    const QPointer<QWidget> typedInto(&KeyTargetIn(*window));
    reader_.Take(
        key,
        [typedInto](const QKeyEvent& typed) {
          if (typedInto) HoldKeyReadFromX(*typedInto, typed);
        },
        ComposesKeys(*typedInto));
    return true;
  }

 private:
  xcb_connection_t* connection_;
  XKeyReader reader_;
};

}  // namespace

void ReadKeysWithTheirKeymap() {
  static QPointer<QCoreApplication> watched;
  // Never destroyed: Qt may end the program through exit() inside a yield.
  static Immortal<std::unique_ptr<KeysOfTheirKeymap>> filter;
  QCoreApplication* app = QCoreApplication::instance();
  xcb_connection_t* connection = XConnection();
  // The QPointer turns null once its application object is destroyed, so a later application gets
  // its own filter, while a repeat call for the same one does nothing.
  if (app == nullptr || watched == app || connection == nullptr) return;
  // The keymap in force now is known before any key typed from now on is read.
  FollowXKeyboard(connection);
  *filter = std::make_unique<KeysOfTheirKeymap>(connection);
  // The filter lives in the immortal holder, so the pointer Qt keeps stays valid until the program
  // ends.
  app->installNativeEventFilter(filter->get());
  watched = app;
}

}  // namespace tessel
