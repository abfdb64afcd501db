#include "platform/internal/keys_followed.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>

#include <QCoreApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QPointer>

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/key_road.h"

namespace tessel {
namespace {

// A time on a line that does not wrap around: the window system's times are
// milliseconds that do.
using LineTime = std::int64_t;
// The time of a key's change that came without one, before any with one.
constexpr LineTime kUntimed = std::numeric_limits<LineTime>::min();

struct Followed {
  // As the latest events tell.
  HeldKeys latest;
  // As an older event being raised tells, while it is delivered.
  std::optional<HeldKeys> older;
  // The time of the latest event followed, and of each key's latest press or release.
  std::optional<LineTime> latestTime;
  std::map<PhysicalKey, LineTime> keyTimes;
  int raisings = 0;
  // Whether what is raised now goes in its place (the innermost raising tells).
  bool inItsPlace = false;
  // Another program took the keyboard, and no event has been followed live since: what
  // is raised late was typed before.
  bool keyboardLost = false;
  // Keys the X server had up as it was asked while a press of theirs, typed at the time
  // kept here, was still on its way to the program: its release went elsewhere. Kept
  // through a loss of the keyboard, until an event of the key typed later is followed.
  std::map<PhysicalKey, LineTime> letGoAfter;

  // Forgets every key held and when each changed, and keeps the line of times and the
  // raisings under way.
  void Forget() {
    latest = {};
    older.reset();
    keyTimes.clear();
    keyboardLost = true;
  }
};

Followed& State() {
  static Immortal<Followed> state;
  return *state;
}

// The window system's time on the line. A live event comes after the latest, however
// long after (more than 2^31 ms without input included); one raised late is the
// nearest to it, before or after.
LineTime OnTheLine(const Followed& s, std::uint32_t time, bool late) {
  if (!s.latestTime) return time;
  const auto latest = std::uint32_t(*s.latestTime);
  return *s.latestTime + (late ? LineTime(std::int32_t(time - latest)) : LineTime(time - latest));
}

PhysicalKey KeyOf(const QKeyEvent& key) {
  if (key.nativeScanCode() != 0) return {key.nativeScanCode(), 0};
  return {0, key.key()};
}

void TakeModifiers(HeldKeys& keys, Qt::KeyboardModifiers modifiers) {
  keys.control = modifiers.testFlag(Qt::ControlModifier);
  keys.alt = modifiers.testFlag(Qt::AltModifier);
  keys.shift = modifiers.testFlag(Qt::ShiftModifier);
}

// The key's own change: pressed or let go of. A key is held as its press meant (an
// auto-repeat goes on with that) until its release, whatever the release reads as.
void TakeOwnChange(HeldKeys& keys, const QKeyEvent& key) {
  const bool down = key.type() == QEvent::KeyPress;
  if (down && key.isAutoRepeat())
    keys.keys.try_emplace(KeyOf(key), key.key());
  else if (down)
    keys.keys[KeyOf(key)] = key.key();
  else if (!key.isAutoRepeat())
    keys.keys.erase(KeyOf(key));
  keys.TakeModifierKey(key.key(), down);
}

void TakeKey(HeldKeys& keys, const QKeyEvent& key) {
  // The modifiers of a key event are reported inconsistently for the modifier key
  // itself (before or after its own change), so that key decides its own bit.
  TakeModifiers(keys, key.modifiers());
  TakeOwnChange(keys, key);
}

// The key event was typed before the X server, asked later, had its key up while the
// event was on its way: a press of it lasts only while it is delivered.
bool TypedBeforeALetGo(const Followed& s, const QKeyEvent& key) {
  const auto letGo = s.letGoAfter.find(KeyOf(key));
  return letGo != s.letGoAfter.end() && key.timestamp() != 0 &&
         OnTheLine(s, std::uint32_t(key.timestamp()), true) <= letGo->second;
}

// Whether an event at `time` came before one followed at `followed`. The window system's
// times are milliseconds, which several events may share: of those, one in its place (typed
// after every event followed so far) comes after the others, one raised late before them.
bool CameBefore(LineTime time, LineTime followed, bool inItsPlace) {
  return inItsPlace ? time < followed : time <= followed;
}

void Take(const QInputEvent& event) {
  Followed& s = State();
  const auto* key = event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease
                        ? static_cast<const QKeyEvent*>(&event)
                        : nullptr;
  const bool late = s.raisings > 0;
  std::optional<LineTime> time;
  if (event.timestamp() != 0) time = OnTheLine(s, std::uint32_t(event.timestamp()), late);
  const bool inItsPlace = late && s.inItsPlace;
  if (!late) s.keyboardLost = false;
  const bool beforeTheLoss = late && s.keyboardLost;
  // Its release went elsewhere.
  const bool releasedElsewhere = beforeTheLoss || (late && key != nullptr && TypedBeforeALetGo(s, *key));
  const bool older =
      releasedElsewhere || (late && (!time || (s.latestTime && CameBefore(*time, *s.latestTime, inItsPlace))));
  if (!older) {
    if (key != nullptr) s.letGoAfter.erase(KeyOf(*key));
    for (HeldKeys* keys : {&s.latest, s.older ? &*s.older : nullptr}) {
      if (keys == nullptr) continue;
      if (key != nullptr)
        TakeKey(*keys, *key);
      else
        TakeModifiers(*keys, event.modifiers());
    }
    if (time) s.latestTime = time;
    // One without a time came after every event followed.
    if (key != nullptr) s.keyTimes[KeyOf(*key)] = time.value_or(s.latestTime.value_or(kUntimed));
    return;
  }
  if (!s.older) s.older = s.latest;
  if (key == nullptr) return TakeModifiers(*s.older, event.modifiers());
  TakeKey(*s.older, *key);
  // Its release went to the program that took the keyboard, if it came at all.
  if (releasedElsewhere && key->type() == QEvent::KeyPress) return;
  // Its key's change lasts unless one of that key that came after it has. Of one
  // without a time, which may be older than any, a press never outlasts another event
  // of its key, and a release lets go.
  const auto keyTime = s.keyTimes.find(KeyOf(*key));
  if (keyTime != s.keyTimes.end() &&
      (time ? CameBefore(*time, keyTime->second, inItsPlace) : key->type() == QEvent::KeyPress))
    return;
  TakeOwnChange(s.latest, *key);
  if (time)
    s.keyTimes[KeyOf(*key)] = *time;
  else
    s.keyTimes.try_emplace(KeyOf(*key), kUntimed);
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
        if (event != redelivering_ && watched->isWindowType() &&
            (DeliveredAsGivenBack(static_cast<const QKeyEvent&>(*event)) ||
             TypedBeforeALetGo(State(), static_cast<const QKeyEvent&>(*event)))) {
          // A key the key road gave back, which Qt delivers as live input, reaches its
          // window first: it goes on from here as input raised late, for as long as its
          // delivery lasts, so that what it tells of the keys held ends with it. So does
          // one Qt had as the X server told its key let go of elsewhere.
          const RaisingHeldInput late;
          redelivering_ = event;
          QCoreApplication::instance()->notify(watched, event);
          redelivering_ = nullptr;
          return true;
        }
        [[fallthrough]];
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
        State().Forget();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // The key event given back being delivered, which passes here again.
  const QEvent* redelivering_ = nullptr;
};

void InstallTracker() {
  static KeyTracker tracker;
  static QPointer<QCoreApplication> watched;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || watched == app) return;
  State() = {};
  PlaceAppFilter(AppFilter::kKeysFollowed, tracker);
  watched = app;
}

}  // namespace

// Every application object gets the tracker as it is made, so no key is missed.
Q_COREAPP_STARTUP_FUNCTION(InstallTracker)

void HeldModifiers::TakeModifierKey(int qtKey, bool down) {
  switch (qtKey) {
    case Qt::Key_Control:
      control = down;
      break;
    case Qt::Key_Alt:
      alt = down;
      break;
    case Qt::Key_Shift:
      shift = down;
      break;
    default:
      break;
  }
}

bool HeldKeys::Holds(int qtKey) const {
  return std::ranges::any_of(keys, [qtKey](const auto& held) { return held.second == qtKey; });
}

const HeldKeys& FollowedKeys() {
  InstallTracker();
  const Followed& s = State();
  return s.older ? *s.older : s.latest;
}

void ReleaseInItsPlace(const QKeyEvent& release) {
  // Followed as input raised late, which what was followed since may have overtaken;
  // what it tells only while it is followed ends with it. The road sends it on in its
  // place: what was followed as old as it was typed before it (its key's repeat, whose
  // press went on as the release came and held it up).
  const RaisingHeldInput late(RaisingHeldInput::Place::kInItsPlace);
  Take(release);
}

void LetGoOfWhatTheServerHasUp(const KeysAtTheServer& server, const std::function<bool(std::uint32_t)>& releaseOnItsWay,
                               const std::function<std::optional<std::uint32_t>(std::uint32_t)>& pressLastOnItsWay) {
  Followed& s = State();
  for (std::uint32_t code = 1; code < server.codes.size(); ++code) {
    if (server.codes.test(code)) continue;
    if (const std::optional<std::uint32_t> pressed = pressLastOnItsWay(code)) {
      const LineTime at = OnTheLine(s, *pressed, true);
      const auto [letGo, first] = s.letGoAfter.try_emplace({code, 0}, at);
      if (!first) letGo->second = std::max(letGo->second, at);
    }
  }
  const auto up = [&](const PhysicalKey& key) {
    return key.scanCode != 0 && key.scanCode < server.codes.size() && !server.codes.test(key.scanCode) &&
           !releaseOnItsWay(key.scanCode);
  };
  for (const auto& [key, meant] : s.latest.keys)
    // Let go of now: an event of its key raised late, typed before, does not outlast it.
    if (up(key)) s.keyTimes[key] = s.latestTime.value_or(kUntimed);
  for (HeldKeys* keys : {&s.latest, s.older ? &*s.older : nullptr}) {
    if (keys == nullptr) continue;
    std::erase_if(keys->keys, [&](const auto& held) { return up(held.first); });
    keys->control = keys->control && (server.control || keys->Holds(Qt::Key_Control));
    keys->alt = keys->alt && (server.alt || keys->Holds(Qt::Key_Alt));
    keys->shift = keys->shift && (server.shift || keys->Holds(Qt::Key_Shift));
  }
}

RaisingHeldInput::RaisingHeldInput(Place place) : older_(State().older), inItsPlace_(State().inItsPlace) {
  ++State().raisings;
  State().inItsPlace = place == Place::kInItsPlace;
}

RaisingHeldInput::~RaisingHeldInput() {
  --State().raisings;
  State().older = older_;
  State().inItsPlace = inItsPlace_;
}

}  // namespace tessel
