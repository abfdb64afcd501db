#include "platform/internal/keys_followed.h"

#include <cstdint>
#include <map>

#include <QCoreApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QPointer>

#include "platform/internal/immortal.h"

namespace tessel {
namespace {

struct Followed {
  // As the latest events tell.
  HeldKeys latest;
  // As an older event being raised tells, while it is delivered.
  std::optional<HeldKeys> older;
  // The time of the latest event followed, and of each key's latest press or release.
  std::optional<std::uint32_t> latestTime;
  std::map<int, std::uint32_t> keyTimes;
  int raisings = 0;
};

Followed& State() {
  static Immortal<Followed> state;
  return *state;
}

// The window system's times are milliseconds that wrap around.
bool Before(std::uint32_t time, std::uint32_t than) { return std::int32_t(time - than) < 0; }

void TakeModifiers(HeldKeys& keys, Qt::KeyboardModifiers modifiers) {
  keys.control = modifiers.testFlag(Qt::ControlModifier);
  keys.alt = modifiers.testFlag(Qt::AltModifier);
  keys.shift = modifiers.testFlag(Qt::ShiftModifier);
}

// The key's own change: pressed or let go of.
void TakeOwnChange(HeldKeys& keys, const QKeyEvent& key) {
  const bool down = key.type() == QEvent::KeyPress;
  if (down)
    keys.keys.insert(key.key());
  else if (!key.isAutoRepeat())
    keys.keys.erase(key.key());
  switch (key.key()) {
    case Qt::Key_Space:
      if (!key.isAutoRepeat()) keys.space = down;
      break;
    case Qt::Key_Control:
      keys.control = down;
      break;
    case Qt::Key_Alt:
      keys.alt = down;
      break;
    case Qt::Key_Shift:
      keys.shift = down;
      break;
    default:
      break;
  }
}

void TakeKey(HeldKeys& keys, const QKeyEvent& key) {
  // The modifiers of a key event are reported inconsistently for the modifier key
  // itself (before or after its own change), so that key decides its own bit.
  TakeModifiers(keys, key.modifiers());
  TakeOwnChange(keys, key);
}

void Take(const QInputEvent& event) {
  Followed& s = State();
  const auto* key = event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease
                        ? static_cast<const QKeyEvent*>(&event)
                        : nullptr;
  const auto time = std::uint32_t(event.timestamp());
  const bool older = s.raisings > 0 && time != 0 && s.latestTime && Before(time, *s.latestTime);
  if (!older) {
    for (HeldKeys* keys : {&s.latest, s.older ? &*s.older : nullptr}) {
      if (keys == nullptr) continue;
      if (key != nullptr)
        TakeKey(*keys, *key);
      else
        TakeModifiers(*keys, event.modifiers());
    }
    if (time != 0) {
      if (!s.latestTime || !Before(time, *s.latestTime)) s.latestTime = time;
      if (key != nullptr) s.keyTimes[key->key()] = time;
    }
    return;
  }
  if (!s.older) s.older = s.latest;
  if (key == nullptr) return TakeModifiers(*s.older, event.modifiers());
  TakeKey(*s.older, *key);
  // Its key's change lasts unless a later one of that key has come.
  const auto keyTime = s.keyTimes.find(key->key());
  if (keyTime != s.keyTimes.end() && Before(time, keyTime->second)) return;
  TakeOwnChange(s.latest, *key);
  s.keyTimes[key->key()] = time;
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
      // Pointer events carry the modifiers held when they happened. Enter and leave
      // events do not (Qt makes them without), so they are left out.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        Take(static_cast<const QInputEvent&>(*event));
        break;
      case QEvent::ApplicationDeactivate:
        // The release of a key held while another program takes over never reaches us.
        State() = Followed{{}, {}, {}, {}, State().raisings};
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

void InstallTracker() {
  static KeyTracker tracker;
  static QPointer<QCoreApplication> watched;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || watched == app) return;
  State() = Followed{};
  app->installEventFilter(&tracker);
  watched = app;
}

}  // namespace

// Every application object gets the tracker as it is made, so no key is missed.
Q_COREAPP_STARTUP_FUNCTION(InstallTracker)

const HeldKeys& FollowedKeys() {
  InstallTracker();
  const Followed& s = State();
  return s.older ? *s.older : s.latest;
}

RaisingHeldInput::RaisingHeldInput() : older_(State().older) { ++State().raisings; }

RaisingHeldInput::~RaisingHeldInput() {
  --State().raisings;
  State().older = older_;
}

}  // namespace tessel
