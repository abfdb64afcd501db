/*
 * Keeps keys typed into windows a modal box blocks, in the gap before the box gets the keyboard,
 * away from Qt, which would drop them, and hands each one to the hold callback along with the
 * widget it was typed into. Every X event goes through the reader's Saw before any choice is made,
 * so the reader sees the whole stream in order. Only press and release events for windows with a
 * modal over them are read with Take and kept from Qt.
 */
#include "platform/internal/keys_before_the_box.h"

#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_key.h"

namespace tessel {

// With no X connection the filter is never installed and reader_ stays null; installed_ records
// this, so the destructor removes only a filter that was added.
KeysBeforeTheBox::KeysBeforeTheBox(Hold hold) : hold_(std::move(hold)) {
  if (XConnection() == nullptr) return;
  reader_ = std::make_unique<XKeyReader>(XConnection());
  QCoreApplication::instance()->installNativeEventFilter(this);
  installed_ = true;
}

// The application object may already be gone by now, and then there is no filter list to remove
// this from.
KeysBeforeTheBox::~KeysBeforeTheBox() {
  if (installed_ && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool KeysBeforeTheBox::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  // Once boxHasKeyboard_ is set it is never cleared, so every later event goes straight to Qt.
  if (boxHasKeyboard_ || type != "xcb_generic_event_t") return false;
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  reader_->Saw(event);
  switch (event.response_type & ~0x80) {
    case XCB_FOCUS_IN: {
      // The X server's keyboard reached a window the box does not block: the box's.
      // Keys from now on were typed knowing it.
      const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
      const QWidget* window = WindowWithId(WId(focus.event));
      // The flag is set only while some modal widget is active and the focused window is one no
      // modal sits over; a FocusIn on a blocked or unknown window leaves it clear.
      if (window != nullptr && QApplication::activeModalWidget() != nullptr && ModalOver(*window) == nullptr)
        boxHasKeyboard_ = true;
      return false;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
      QWidget* window = WindowWithId(WId(key.event));
      // Keys for unknown windows, or windows no modal blocks, are left to Qt.
      if (window == nullptr || ModalOver(*window) == nullptr) return false;
      // Releases too: the keys followed as held are let go of.
      const QPointer<QWidget> typedInto(&KeyTargetIn(*window));
      reader_->Take(
          key,
          [this, typedInto](const QKeyEvent& typed) {
            if (typedInto) hold_(*typedInto, typed);
          },
          ComposesKeys(*typedInto));
      // Returning true keeps Qt from delivering the raw event to the blocked window.
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tessel
