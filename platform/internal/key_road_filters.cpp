// The road's filters: the X stage meets each key event the X server sends a window of
// the program's before Qt reads it, and the watch follows, as Qt delivers them, what
// begins and ends a key's answer and the boxes shown and hidden. Both act through the
// road (key_road_acts.h).

#include "platform/internal/key_road.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/key_decision.h"
#include "platform/internal/key_road_acts.h"
#include "platform/internal/key_road_state.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/keys_at_the_server.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/program_objects.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_key.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {
namespace {

// Qt's input method answers the keys typed into a text field at a later turn of the
// loop: an input method server's (one the environment names for Qt) does, Qt's own
// compose context answers at once.
bool InputMethodAnswersLater() {
  static const bool later = [] {
    const QByteArray module = qgetenv("QT_IM_MODULE");
    return !module.isEmpty() && module != "compose" && module != "none";
  }();
  if (!later) return false;
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && focus->inputMethodQuery(Qt::ImEnabled).toBool();
}

bool IsModalWindow(const QObject& object) {
  if (!object.isWidgetType()) return false;
  const auto& widget = static_cast<const QWidget&>(object);
  return widget.isWindow() && widget.isModal();
}

// A menu or a list that has the keyboard while it is open.
bool IsPopup(const QObject& object) {
  return object.isWidgetType() && static_cast<const QWidget&>(object).windowType() == Qt::Popup;
}

// The road knows which window each X window of the program's belongs to while it lives,
// for the keys typed for it that are read once it has gone.
void FollowWindow(QWidget& window) {
  if (!window.isWindow() || window.internalWinId() == 0) return;
  // A popup stands for the window it was opened from; then the chain of owners.
  std::vector<QPointer<QWidget>> up;
  QWidget* next = ServedBy(&window);
  if (next == &window) next = OwnerOf(window);
  constexpr int kMaxOwners = 16;
  for (int i = 0; i < kMaxOwners && next != nullptr && next != &window; ++i, next = OwnerOf(*next))
    up.emplace_back(next);
  TheRoad().Windows().WindowLives(std::uint32_t(window.internalWinId()), window, std::move(up));
}

// The X stage saw the key delivered as a release its press followed at once.
bool RepeatedAtX(const QKeyEvent& key);

// Qt tells a release an auto-repeat when the press after it is in its queue as it reads
// the release, and that press by the release: it misses one whose press it has not read
// yet (the server's two events may come apart), or the road gave back on its own. By the time Qt delivers such a
// release, the X stage has mostly seen both in the server's order: a key of a window of the program's that repeats goes
// on told so, and its press by the release, as Qt tells it, so that a key held stays held through its repeats.
bool DeliveredAsARepeat(QObject& receiver, QEvent& event) {
  if (!receiver.isWindowType()) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  KeyRoadState& road = TheRoad();
  const KeyRoadState::KeyAtTime ofKey{key.nativeScanCode(), key.timestamp()};
  const bool release = key.type() == QEvent::KeyRelease;
  const bool seenRepeating = RepeatedAtX(key);
  if (key.isAutoRepeat()) {
    if (release) road.ReleaseDelivered(ofKey);
    return false;
  }
  const bool repeats = release ? seenRepeating : road.ReleaseToldARepeat(ofKey);
  if (release) road.ReleaseDelivered(std::nullopt);
  const QWidget* window = WindowWithId(static_cast<const QWindow&>(receiver).winId());
  if (!repeats || window == nullptr || !IsTheProgramsOwn(*window)) return false;
  QKeyEvent told(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                 key.nativeModifiers(), key.text(), true, key.count(), key.device());
  told.setTimestamp(key.timestamp());
  QCoreApplication::instance()->notify(&receiver, &told);
  event.setAccepted(told.isAccepted());
  return true;
}

void QtDropsKeysFor(const QWindow& window);

// Follows what begins and ends a key's answer, and the boxes shown and hidden.
class RoadWatch : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // Its X window made, or shown (made anew, or belonging to another window now).
    if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) && receiver->isWidgetType())
      FollowWindow(static_cast<QWidget&>(*receiver));
    if (event->type() == QEvent::WindowBlocked && receiver->isWindowType())
      QtDropsKeysFor(static_cast<QWindow&>(*receiver));
    // What a yield holds is not delivered.
    if (Yielding()) return false;
    KeyRoadState& road = TheRoad();
    switch (event->type()) {
      case QEvent::KeyRelease:
        if (DeliveredAsARepeat(*receiver, *event)) return true;
        break;
      case QEvent::KeyPress:
        if (DeliveredAsARepeat(*receiver, *event)) return true;
        [[fallthrough]];
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
        road.PressDelivered();
        HookTheLoop();
        break;
      case QEvent::InputMethod:
        PlaceOfQtInput(*event);
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        road.AnswerEnds();
        break;
      case QEvent::Timer:
        // A timer's tick may show a box of its own; the ticks widgets keep for
        // themselves (a caret blinking, a click animating) and the road's own do not.
        if (!road.IsTheRoadsTimer(*receiver) && (qobject_cast<QTimer*>(receiver) != nullptr ||
                                                 receiver->inherits("QSingleShotTimer") || IsTheProgramsOwn(*receiver)))
          road.AnswerEnds();
        break;
      case QEvent::Show:
        if (IsModalWindow(*receiver)) road.BoxShown(static_cast<QWidget&>(*receiver), LoopLevelNow());
        if (IsPopup(*receiver)) road.PopupShown(static_cast<QWidget&>(*receiver), LoopLevelNow());
        break;
      case QEvent::Hide:
        if (IsModalWindow(*receiver) || IsPopup(*receiver)) {
          road.BoxHidden(static_cast<QWidget&>(*receiver));
          RouteAtNextTurn();
        }
        break;
      case QEvent::Expose:
        // A box is waited for from the moment it is on the screen.
        if (const auto* exposed = qobject_cast<QWindow*>(receiver))
          for (const OpenBox& box : road.Windows().Boxes())
            if (box.widget != nullptr && box.widget->windowHandle() == exposed && exposed->isExposed())
              road.Windows().BoxExposed(*box.widget);
        break;
      case QEvent::WindowActivate:
        if (receiver->isWidgetType()) road.BoxActivated(static_cast<QWidget&>(*receiver));
        [[fallthrough]];
      case QEvent::FocusIn:
        if (road.Windows().AnyBox()) RouteAtNextTurn();
        break;
      default:
        break;
    }
    return false;
  }
};

// The X stage: each key event the X server sends a window of the program's goes on to
// Qt unless the road holds it; a held one is queued, and read by the platform with the
// keymap of its moment.
class XStage : public PlacedNativeFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return false;
    if (connection_ != connection) {
      reader_ = std::make_unique<XKeyReader>(connection);
      connection_ = connection;
    }
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    CheckTheKeysBefore(connection, event);
    reader_->Saw(event);
    switch (event.response_type & ~0x80) {
      case XCB_FOCUS_IN: {
        // The X server's keyboard reached a window the box does not block: the box's.
        // Told in the order of the server's events, so keys typed before it are known.
        const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        QWidget* window = WindowWithId(WId(focus.event));
        if (window != nullptr) FollowWindow(*window);
        // The keyboard comes back: what was let go of while it was elsewhere went there.
        if (window != nullptr) AskTheServersKeys(connection);
        QWidget* modal = QApplication::activeModalWidget();
        if (window != nullptr && modal != nullptr && ModalOver(*window) == nullptr)
          TheRoad().Windows().BoxHadKeyboard(*modal);
        return false;
      }
      case XCB_MAP_NOTIFY:
        if (QWidget* window = WindowWithId(WId(reinterpret_cast<const xcb_map_notify_event_t&>(event).window)))
          FollowWindow(*window);
        return false;
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE:
        return Take(event);
      default:
        return false;
    }
  }

  // The platform's reading of the releases that wait for the event after them is done.
  void FinishReading() {
    if (reader_) reader_->Flush();
  }

  // A release read with the keymap of its moment, and followed in its place.
  // Whole, as the connection handed it on: its widened sequence number tells the keymap.
  void LetGoOf(const xcb_generic_event_t& release) {
    if (connection_ == nullptr) return;
    if (const std::unique_ptr<QKeyEvent> read =
            KeyEventFromX(connection_, reinterpret_cast<const xcb_key_press_event_t&>(release)))
      ReleaseInItsPlace(*read);
  }

  bool DeliveredRepeats(const QKeyEvent& key) {
    return reader_ && reader_->DeliveredRepeats(std::uint8_t(key.nativeScanCode()), std::uint32_t(key.timestamp()),
                                                key.type() == QEvent::KeyRelease);
  }

 private:
  // Each key event is decided once: the filters here are asked about each event once
  // (input_filters), and two events alike are two keys.
  bool Take(const xcb_generic_event_t& event) {
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    KeyRoadState& road = TheRoad();
    // A key given back comes round once, in its place; any other takes the next place.
    std::optional<QueuedKey> cameRound = road.OnTheWay().CameRound(key);
    // Its place is taken before the input held ahead of it goes: should that input's work
    // yield, the keys read meanwhile come after this one, as they were typed.
    const bool forTheProgram =
        WindowWithId(WId(key.event)) != nullptr || road.Windows().OwnerOfWindow(key.event) != nullptr;
    std::uint64_t order = cameRound ? cameRound->order : forTheProgram ? road.NextKey() : 0;
    RaiseBeforeInput(event);
    QWidget* window = WindowWithId(WId(key.event));
    if (window != nullptr) FollowWindow(*window);
    // One for a window gone (a box a key closed) is the window's that one belonged to,
    // which took the keyboard as it went: the road's rule for a window gone. None, and
    // it goes nowhere: Qt drops a key for a window it does not know.
    const bool gone = window == nullptr;
    if (gone) window = road.Windows().OwnerOfWindow(key.event);
    QWidget* served = ServedBy(window);
    const bool press = (key.response_type & ~0x80) == XCB_KEY_PRESS;
    if (served == nullptr || !IsTheProgramsOwn(*served)) {
      // Qt drops a key for a window it no longer has (a box of no window's, closed by
      // the press): it is never Qt's, and it was let go of all the same.
      if (gone && served == nullptr) {
        if (!press) LetGoOf(event);
      } else {
        road.OnTheWay().QtHas(event, cameRound.has_value());
      }
      return false;
    }
    if (!cameRound && !forTheProgram) order = road.NextKey();
    QueuedKey met =
        cameRound ? std::move(*cameRound)
        : gone    ? QueuedKey{nullptr, nullptr, served, order, event, nullptr, std::nullopt}
                  : QueuedKey{&KeyTargetIn(*window), served, OwnerOf(*served), order, event, nullptr, std::nullopt};
    const KeyDecision decided = Decide(met, {KeyMoment::At::kX, {}, &key, window});
    if (decided.way == Way::kQt) {
      road.OnTheWay().QtHas(event, cameRound.has_value());
      // A key given back went as it was sent: it is under way since.
      if (!cameRound && press) road.PressGoes(met.order);
      if (press && InputMethodAnswersLater()) road.PressToTheInputMethod();
      HookTheLoop();
      return false;
    }
    if (!met.reading) {
      met.reading = std::make_shared<KeyReading>();
      reader_->Take(key, [reading = met.reading](const QKeyEvent& typed) {
        reading->event = std::shared_ptr<const QKeyEvent>(typed.clone());
      });
    }
    ActOn(std::move(met), decided);
    return true;
  }

  xcb_connection_t* connection_ = nullptr;
  // Kept for the road, which finishes reading the releases that wait in it.
  std::unique_ptr<XKeyReader>& reader_ = HeldKeysReader();
};

XStage& TheXStage() {
  static Immortal<XStage> stage;
  return *stage;
}

bool RepeatedAtX(const QKeyEvent& key) { return TheXStage().DeliveredRepeats(key); }

// A box has just blocked the window: Qt drops the keys it has for it and has not
// delivered yet (read with the key that showed the box), unless a popup is open, which
// has them. They were let go of all the same, in their place; an auto-repeat's release
// (its press right after it) lets go of nothing.
void QtDropsKeysFor(const QWindow& window) {
  if (window.handle() == nullptr || QApplication::activePopupWidget() != nullptr) return;
  const std::vector<xcb_generic_event_t> dropped = TheRoad().OnTheWay().QtDropsKeysFor(std::uint32_t(window.winId()));
  const auto keyAt = [&](std::size_t i) -> const xcb_key_press_event_t& {
    return reinterpret_cast<const xcb_key_press_event_t&>(dropped[i]);
  };
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    const xcb_key_press_event_t& key = keyAt(i);
    if ((key.response_type & ~0x80) != XCB_KEY_RELEASE) continue;
    const bool repeats = i + 1 < dropped.size() && (keyAt(i + 1).response_type & ~0x80) == XCB_KEY_PRESS &&
                         keyAt(i + 1).detail == key.detail && keyAt(i + 1).time == key.time;
    if (!repeats) TheXStage().LetGoOf(dropped[i]);
  }
}

void PlaceRoadFilters() {
  static RoadWatch watch;
  PlaceAppFilter(AppFilter::kKeyRoad, watch);
  PlaceNativeFilter(NativeFilter::kKeyRoad, TheXStage());
  HookTheLoop();
}

// Every application object gets the road as it is made, so no key press is missed.
Q_COREAPP_STARTUP_FUNCTION(PlaceRoadFilters)

}  // namespace

void PlaceKeyRoad() { PlaceRoadFilters(); }

bool BoxComing(const LoopLevel& outside) {
  PlaceRoadFilters();
  return TheRoad().BoxAnnounced(outside);
}

}  // namespace tessel
