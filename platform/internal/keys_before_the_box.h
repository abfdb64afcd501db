#pragma once
// Inside platform/ only: keys typed for the windows a box blocks before the box has
// the keyboard.

#include <functional>
#include <memory>

#include <QAbstractNativeEventFilter>

#include "platform/internal/x_key.h"

class QKeyEvent;
class QWidget;

namespace tessel {

// From its making (just before a box or modal window shows) until the box has the
// keyboard, a key the X server sends to a window of the program's that the box
// blocks was typed before the box could take it, for that window: Qt would drop it
// as input to a blocked window. Each such press and release is handed to `hold`, with
// the widget it was typed into, and goes no further. Once a window the box does not
// block has the keyboard (the box), keys are left to Qt, as in any box. Nothing off
// X.
// A release is handed on with the event after it, which tells whether it is an
// auto-repeat (see XKeyReader), or as the filter goes.
class KeysBeforeTheBox : public QAbstractNativeEventFilter {
 public:
  using Hold = std::function<void(QWidget& typedInto, const QKeyEvent& key)>;
  explicit KeysBeforeTheBox(Hold hold);
  ~KeysBeforeTheBox() override;
  KeysBeforeTheBox(const KeysBeforeTheBox&) = delete;
  KeysBeforeTheBox& operator=(const KeysBeforeTheBox&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  Hold hold_;
  std::unique_ptr<XKeyReader> reader_;
  bool installed_ = false;
  // The box has had the keyboard.
  bool boxHasKeyboard_ = false;
};

}  // namespace tessel
