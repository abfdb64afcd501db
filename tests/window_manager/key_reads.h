#pragma once
// What Qt makes of keys typed into a window, and what the program's own reading of the
// X server's events makes of the same keys, side by side, typed in batches.

#include <cstdint>
#include <string>
#include <vector>

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QWidget>

#include "platform/internal/key_compose.h"
#include "platform/internal/x_key.h"

namespace tessel::testing {

struct KeyRead {
  QEvent::Type type;
  int key;
  QString text;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat;
  quint32 keysym;
  // The X key code.
  quint32 code;
  quint64 time;

  bool operator==(const KeyRead&) const = default;
};

KeyRead KeyReadOf(const QKeyEvent& event);
std::string Describe(const KeyRead& read);

// The Qt our reading is compared with, and the one it is read as (kKeysReadAsQt), as
// the key tests' failures name them.
std::string QtComparedWith();

// Keeps what Qt delivers to it, before anything acts on it.
class QtKeys : public QWidget {
 public:
  std::vector<KeyRead> delivered;

 protected:
  bool event(QEvent* event) override;
};

// Keeps the X server's key events for one window as the connection hands them on,
// and our reading of them; and tells when a mark set after a batch of keys has come,
// so that every key of the batch the server sent has come before it.
class OurKeys : public QAbstractNativeEventFilter {
 public:
  // `composes`: the keys are typed into a widget that takes input methods.
  explicit OurKeys(xcb_window_t window, bool composes = false);
  ~OurKeys() override;
  OurKeys(const OurKeys&) = delete;
  OurKeys& operator=(const OurKeys&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

  // Sets a mark on the window on the program's own connection, to come after every
  // key the server has already sent (typed keys synced first).
  void Mark();
  bool MarkCame() const { return marksCame_ == marksSet_; }

  std::vector<int> codes;
  std::vector<KeyRead> ours;

 private:
  xcb_window_t window_;
  bool composes_;
  xcb_atom_t markAtom_ = XCB_ATOM_NONE;
  int marksSet_ = 0;
  int marksCame_ = 0;
  XKeyReader reader_;
  KeyCompose compose_;
};

}  // namespace tessel::testing
