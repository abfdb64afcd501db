#include "platform/windows/keyboard.h"

#include <QCoreApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "platform/internal/immortal.h"

namespace tessel::Keyboard {
namespace {

struct KeyState {
  // Every key held, by Qt key.
  std::set<int> held;
  bool space = false;
  bool control = false;
  bool alt = false;
  bool shift = false;
};

KeyState& State() {
  static Immortal<KeyState> state;
  return *state;
}

// Watches every event the application delivers. A key event may pass several times
// (it propagates to parents); every update is idempotent.
class KeyTracker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        TakeKey(static_cast<QKeyEvent*>(event));
        break;
      // Pointer events carry the modifiers held when they happened. Enter and leave
      // events do not (Qt makes them without), so they are left out.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        TakeModifiers(static_cast<QInputEvent*>(event)->modifiers());
        break;
      case QEvent::ApplicationDeactivate:
        // The release of a key held while another program takes over never reaches us.
        State() = KeyState{};
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void TakeModifiers(Qt::KeyboardModifiers modifiers) {
    KeyState& s = State();
    s.control = modifiers.testFlag(Qt::ControlModifier);
    s.alt = modifiers.testFlag(Qt::AltModifier);
    s.shift = modifiers.testFlag(Qt::ShiftModifier);
  }

  static void TakeKey(const QKeyEvent* key) {
    const bool down = key->type() == QEvent::KeyPress;
    // The modifiers of a key event are reported inconsistently for the modifier key
    // itself (before or after its own change), so that key decides its own bit.
    TakeModifiers(key->modifiers());
    KeyState& s = State();
    if (down)
      s.held.insert(key->key());
    else if (!key->isAutoRepeat())
      s.held.erase(key->key());
    switch (key->key()) {
      case Qt::Key_Space:
        if (!key->isAutoRepeat()) s.space = down;
        break;
      case Qt::Key_Control:
        s.control = down;
        break;
      case Qt::Key_Alt:
        s.alt = down;
        break;
      case Qt::Key_Shift:
        s.shift = down;
        break;
      default:
        break;
    }
  }
};

void InstallTracker() {
  static KeyTracker tracker;
  static QPointer<QCoreApplication> watched;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || watched == app) return;
  State() = KeyState{};
  app->installEventFilter(&tracker);
  watched = app;
}

const KeyState& Tracked() {
  InstallTracker();
  return State();
}

}  // namespace

// Every application object gets the tracker as it is made, so no key is missed.
Q_COREAPP_STARTUP_FUNCTION(InstallTracker)

bool SpaceDown() { return Tracked().space; }
bool CommandDown() { return Tracked().control; }
bool OptionDown() { return Tracked().alt || Tracked().shift; }
bool ShiftDown() { return Tracked().shift; }

bool AsyncKeyDown(int keyCode) {
  // The original keyboard's virtual key codes the program asks about.
  static constexpr std::array<std::pair<int, int>, 11> kKeys = {{
      {0x23, Qt::Key_P},
      {0x24, Qt::Key_Return},
      {0x31, Qt::Key_Space},
      {0x35, Qt::Key_Escape},
      {0x4C, Qt::Key_Enter},
      {0x74, Qt::Key_PageUp},
      {0x79, Qt::Key_PageDown},
      {0x7B, Qt::Key_Left},
      {0x7C, Qt::Key_Right},
      {0x7D, Qt::Key_Down},
      {0x7E, Qt::Key_Up},
  }};
  const auto found = std::ranges::find(kKeys, keyCode, &std::pair<int, int>::first);
  return found != kKeys.end() && Tracked().held.contains(found->second);
}

}  // namespace tessel::Keyboard
