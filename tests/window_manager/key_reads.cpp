/*
 * Records the same typed keys two ways for comparison. QtKeys keeps each key event Qt delivers to
 * the widget. OurKeys, a native event filter, watches the raw X events for one window, keeps their
 * key codes, and turns them into KeyReads through XKeyReader, optionally composed. A batch of keys
 * is closed by calling Mark after typing. When the matching PropertyNotify arrives, the reader is
 * flushed and counted, so MarkCame turns true only once every earlier event has been seen.
 */
#include "window_manager/key_reads.h"

#include <cstdlib>
#include <string>

#include <QCoreApplication>
#include <QtGlobal>

#include "platform/internal/x_connection.h"

namespace tessel::testing {

// Fields are taken in KeyRead's order: the X keysym comes from nativeVirtualKey and the key code
// from nativeScanCode.
KeyRead KeyReadOf(const QKeyEvent& event) {
  return {event.type(),           event.key(),          event.text(),
          event.modifiers(),      event.isAutoRepeat(), event.nativeVirtualKey(),
          event.nativeScanCode(), event.timestamp()};
}

std::string Describe(const KeyRead& read) {
  // The text is shown as the hex of its UTF-8 bytes ("é" reads "c3a9"), so unprintable text still
  // compares; code and time are left out.
  return (read.type == QEvent::KeyPress ? "press key 0x" : "release key 0x") +
         QString::number(read.key, 16).toStdString() + " text \"" + read.text.toUtf8().toHex().toStdString() +
         "\" modifiers 0x" + QString::number(read.modifiers.toInt(), 16).toStdString() +
         (read.autoRepeat ? " repeat" : "") + " keysym 0x" + QString::number(read.keysym, 16).toStdString();
}

std::string QtComparedWith() {
  // kKeysReadAsQt holds the major version from bit 16 up and the minor in bits 8 to 15, so
  // 0x060500 prints as "6.5".
  return std::string("compared with Qt ") + qVersion() + "; ours read as Qt " + std::to_string(kKeysReadAsQt >> 16) +
         "." + std::to_string((kKeysReadAsQt >> 8) & 0xff) + " reads them (kKeysReadAsQt)";
}

bool QtKeys::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
    delivered.push_back(KeyReadOf(static_cast<const QKeyEvent&>(*event)));
  // Recording never consumes the event; the widget still handles it as usual.
  return QWidget::event(event);
}

OurKeys::OurKeys(xcb_window_t window, bool composes) : window_(window), composes_(composes), reader_(XConnection()) {
  constexpr char kName[] = "TESSEL_KEYS_MARK";
  xcb_connection_t* connection = XConnection();
  // The atom is created if absent; if the reply fails, markAtom_ stays XCB_ATOM_NONE.
  if (xcb_intern_atom_reply_t* reply =
          xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(kName) - 1, kName), nullptr)) {
    markAtom_ = reply->atom;
    std::free(reply);
  }
  QCoreApplication::instance()->installNativeEventFilter(this);
}

OurKeys::~OurKeys() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool OurKeys::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  // Returns false on every path, so Qt still handles each event it sees here.
  if (type != "xcb_generic_event_t") return false;
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  // The reader sees every event, not only keys, before the key is taken.
  reader_.Saw(event);
  // The top bit only flags events sent with SendEvent; clearing it compares the kind alone.
  const int kind = event.response_type & ~0x80;
  const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
  if ((kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) && key.event == window_) {
    codes.push_back(key.detail);
    reader_.Take(key, [this](const QKeyEvent& read) {
      // Composed as the road composes the keys it reads, into a widget that takes them.
      if (!composes_ || read.type() != QEvent::KeyPress) return ours.push_back(KeyReadOf(read));
      // ComposedPress may yield nothing, for example for a dead key, and then nothing is kept.
      if (const std::unique_ptr<QKeyEvent> typed = ComposedPress(compose_, read)) ours.push_back(KeyReadOf(*typed));
    });
  }
  if (kind == XCB_PROPERTY_NOTIFY) {
    const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (property.window == window_ && property.atom == markAtom_) {
      // The release before the mark is no auto-repeat.
      reader_.Flush();
      ++marksCame_;
    }
  }
  return false;
}

void OurKeys::Mark() {
  xcb_connection_t* connection = XConnection();
  // A counter is kept so that MarkCame compares how many marks were set with how many arrived.
  const std::uint32_t value = std::uint32_t(++marksSet_);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, markAtom_, XCB_ATOM_INTEGER, 32, 1, &value);
  // The flush sends the request now rather than when the connection next flushes.
  xcb_flush(connection);
}

}  // namespace tessel::testing
