#include "platform/internal/key_road.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/key_compose.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/program_objects.h"
#include "platform/internal/typed_key.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_key.h"
#include "platform/internal/x_keyboard.h"

namespace tessel {
namespace {

constexpr RoadClock::duration kLongestWait = std::chrono::milliseconds(kLongestKeyWaitMs);

KeyRoadState& TheRoad() {
  static Immortal<KeyRoadState> road;
  return *road;
}

// A call made at the loop's next turn, once however often it is asked for meanwhile.
class OnceAtNextTurn {
 public:
  explicit OnceAtNextTurn(void (*call)()) : call_(call) {}
  // False when it was asked for already.
  bool Post() {
    if (posted_ || QCoreApplication::instance() == nullptr) return false;
    posted_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this] {
          posted_ = false;
          call_();
        },
        Qt::QueuedConnection);
    return true;
  }

 private:
  void (*call_)();
  bool posted_ = false;
};

// Routes the keys waiting at the loop's next turn.
OnceAtNextTurn& RouteAtNextTurn() {
  static Immortal<OnceAtNextTurn> route(RaiseHeldBack);
  return *route;
}

// A push button a key clicks (by its letter) shows itself pressed for a moment and
// clicks as a timer ticks: the key has not done all it does until then. One held down
// by a key or a mouse button is not animating, nor one down because its menu is open.
bool AClickAnimates() {
  const QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr || !FollowedKeys().keys.empty() || QGuiApplication::mouseButtons() != Qt::NoButton)
    return false;
  const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
  return std::ranges::any_of(buttons, [](const QPushButton* b) {
    return b->isDown() && b->isVisible() && (b->menu() == nullptr || !b->menu()->isVisible());
  });
}

// The press under way has done all it does: it has come round if it was given back,
// what it posted has run, a click it animates has clicked. Past the bound it has,
// whatever it waits for.
bool PressHasSettled() {
  KeyRoadState& road = TheRoad();
  if (road.UnderWayFor() > kLongestWait) return true;
  return !road.InputMethodHoldsThePress() && !road.PressGoingRound(kLongestWait) && !AClickAnimates();
}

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

void SettleAsTheLoopWaits();

// Wakes the road now and then while keys wait or a press is under way, so that one past
// the bound goes though nothing else turns the loop; its ticks are the road's own, and
// end no key's answer.
QTimer& BoundTimer();

void WakeAtTheBound() {
  if (QCoreApplication::instance() != nullptr && !BoundTimer().isActive()) BoundTimer().start(kLongestKeyWaitMs / 4);
}

QTimer& BoundTimer() {
  static Immortal<QTimer> timer;
  static const bool made = [] {
    timer->setSingleShot(true);
    QObject::connect(&*timer, &QTimer::timeout, [] {
      SettleAsTheLoopWaits();
      RaiseHeldBack();
      if (TheRoad().KeyUnderWay() || KeysOnTheRoad()) WakeAtTheBound();
    });
    return true;
  }();
  (void)made;
  return *timer;
}

// The key under way has settled: the next key goes. Unless another press came since
// this was asked for: what that one posts runs first, and the next turn settles it.
void Settled() {
  KeyRoadState& road = TheRoad();
  // A yield's turn is not the loop's: the wait after the work settles it.
  if (Yielding() || !road.KeyUnderWay() || road.PressSinceSettlingAsked()) return;
  if (!PressHasSettled()) {
    WakeAtTheBound();
    return;
  }
  road.Settle();
  RaiseHeldBack();
}

// As the loop is about to wait, or turns again: the key under way settles once what is
// already posted has run. A press that still waits for what comes later (the input
// method's answer, itself coming round, a click's tick) is asked again as that comes:
// asked at every turn, it would keep the loop turning, and the processor busy, until
// then.
void SettleAsTheLoopWaits() {
  static Immortal<OnceAtNextTurn> settle(Settled);
  if (Yielding() || !TheRoad().KeyUnderWay()) return;
  if (!PressHasSettled()) {
    WakeAtTheBound();
    return;
  }
  if (settle->Post()) TheRoad().SettlingAsked();
}

void HookTheLoop();

// Keys go into the widget through Qt's input method: it takes them, or a list it serves
// hands them on to its field (a completer's).
bool TakesInputMethods(QWidget& widget) {
  const QWidget* proxy = widget.focusProxy();
  return ComposesKeys(proxy != nullptr ? *proxy : widget);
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

// Follows what begins and ends a key's answer, and the boxes shown and hidden.
class RoadWatch : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // What a yield holds is not delivered.
    if (Yielding()) return false;
    KeyRoadState& road = TheRoad();
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
        road.PressDelivered();
        HookTheLoop();
        break;
      case QEvent::InputMethod: {
        // What the input method made of a key: text it commits, or shows composing. An
        // empty one only tells the field the input method starts afresh.
        const auto& made = static_cast<const QInputMethodEvent&>(*event);
        if (!made.commitString().isEmpty() || !made.preeditString().isEmpty()) road.InputMethodAnswered();
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        road.AnswerEnds();
        break;
      case QEvent::Timer:
        // A timer's tick may show a box of its own; the ticks widgets keep for
        // themselves (a caret blinking, a click animating) and the road's own do not.
        if (receiver != &BoundTimer() && (qobject_cast<QTimer*>(receiver) != nullptr ||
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
          RouteAtNextTurn().Post();
        }
        break;
      case QEvent::WindowActivate:
        if (receiver->isWidgetType()) road.BoxActivated(static_cast<QWidget&>(*receiver));
        [[fallthrough]];
      case QEvent::FocusIn:
        if (road.AnyBox()) RouteAtNextTurn().Post();
        break;
      default:
        break;
    }
    return false;
  }
};

// The window whose keys a window's keys are: a popup's origin (a menu of a menu bar,
// made without a parent, stands for the window with the keyboard).
QWidget* ServedBy(QWidget* window) {
  if (window == nullptr) return nullptr;
  if (QWidget* origin = OriginOf(window)) return origin;
  return window->windowType() == Qt::Popup ? OriginOf(QApplication::activeWindow()) : nullptr;
}

// The X stage: each key event the X server sends a window of the program's goes on to
// Qt unless something needs it held; a held one is queued, and read by the platform
// with the keymap of its moment.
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
    reader_->Saw(event);
    switch (event.response_type & ~0x80) {
      case XCB_FOCUS_IN: {
        // The X server's keyboard reached a window the box does not block: the box's.
        const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        const QWidget* window = WindowWithId(WId(focus.event));
        QWidget* modal = QApplication::activeModalWidget();
        if (window != nullptr && modal != nullptr && ModalOver(*window) == nullptr) TheRoad().BoxHadKeyboard(*modal);
        return false;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE:
        return TakeOnce(event);
      default:
        return false;
    }
  }

  // The platform's reading of the releases that wait for the event after them is done.
  void FinishReading() {
    if (reader_) reader_->Flush();
  }

 private:
  // Qt may show a filter the same event twice: it is decided once.
  bool TakeOnce(const xcb_generic_event_t& event) {
    if (last_ && std::memcmp(&*last_, &event, sizeof event) == 0) return lastHeld_;
    last_ = event;
    lastHeld_ = Take(event);
    return lastHeld_;
  }

  bool Take(const xcb_generic_event_t& event) {
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    KeyRoadState& road = TheRoad();
    // A key given back comes round once; one for a window gone (a box a key closed)
    // before the keyboard moved on was typed for whatever has the keyboard now.
    std::optional<QueuedKey> cameRound = road.CameRound(key);
    QWidget* window = WindowWithId(WId(key.event));
    if (window == nullptr) window = BoxOwner();
    QWidget* served = ServedBy(window);
    if (served == nullptr || !IsTheProgramsOwn(*served)) return false;
    QWidget* modal = ModalOver(*served);
    const OpenBox* box = modal != nullptr ? road.BoxOf(*modal) : nullptr;
    // Qt would drop a key for a window a box blocks: typed before the box had the
    // keyboard, it was typed for that window.
    const bool beforeTheBox = modal != nullptr && (box == nullptr || !box->hadKeyboard);
    // A window gone before the window system moved the keyboard on: Qt would deliver the
    // key into it, or drop it.
    const bool gone = !window->isVisible() || WindowWithId(WId(key.event)) == nullptr;
    const bool press = (key.response_type & ~0x80) == XCB_KEY_PRESS;
    bool held = beforeTheBox || gone || Yielding();
    if (cameRound) {
      // The keymap changed while it went round: Qt would read it with the new one.
      held = held || TypedBeforeTheKeymapChanged(connection_, cameRound->XEvent());
    } else {
      held = held || road.KeyUnderWay() || road.KeysGoingRound(kLongestWait) || KeysOnTheRoad() ||
             TypedBeforeTheKeymapChanged(connection_, key) ||
             (press && road.Composing() && TakesInputMethods(KeyTargetIn(*window)));
    }
    if (!held) {
      // A key given back went as it was sent: it is under way since.
      if (cameRound)
        KeyGivenBack(key.detail, key.time, press);
      else if (press)
        road.PressGoes(road.NextKey());
      if (press && InputMethodAnswersLater()) road.PressToTheInputMethod();
      HookTheLoop();
      return false;
    }
    // Typed before a box that no key asked for: the work's, after the box. Any other
    // waits for the work under way as it is queued.
    std::optional<LoopLevel> afterTheBox;
    if (beforeTheBox && box != nullptr && !box->led) afterTheBox = box->outside;
    const LoopLevel level = afterTheBox.value_or(LoopLevelNow());
    if (cameRound) {
      HoldKeyAt(level, std::move(*cameRound));
      return true;
    }
    QueuedKey queued{&KeyTargetIn(*window), road.NextKey(), event, std::make_shared<KeyReading>(), std::nullopt};
    reader_->Take(key, [reading = queued.reading](const QKeyEvent& typed) {
      reading->event = std::shared_ptr<const QKeyEvent>(typed.clone());
    });
    HoldKeyAt(level, std::move(queued));
    return true;
  }

  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<XKeyReader> reader_;
  std::optional<xcb_generic_event_t> last_;
  bool lastHeld_ = false;
};

XStage& TheXStage() {
  static Immortal<XStage> stage;
  return *stage;
}

// The box has the keyboard, and Qt has given it its focus: a key now goes where one
// typed into it would.
bool ReadyForKeys(const QWidget& box) {
  if (!box.isVisible()) return false;
  const OpenBox* open = TheRoad().BoxOf(box);
  if (open != nullptr && !open->activated) return false;
  if (box.focusWidget() != nullptr) return true;
  // Nothing inside takes the focus: the box itself hears the keys.
  const QList<QWidget*> inside = box.findChildren<QWidget*>();
  return std::ranges::none_of(inside, [&](const QWidget* w) {
    return w->isVisibleTo(&box) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0;
  });
}

// Where in the window Qt sends a key: the widget grabbing the keyboard, else the popup
// open (a menu, a list) and its focused item, else the window's focused control.
QWidget& WhereQtSendsKeysIn(QWidget& window) {
  if (QWidget* grabber = QWidget::keyboardGrabber()) return *grabber;
  if (QWidget* popup = QApplication::activePopupWidget()) return KeyTargetIn(*popup);
  return KeyTargetIn(window);
}

// Read by the platform and sent into its widget, rather than given back to Qt: Qt
// would read it with a keymap it was not typed with, or it goes on with a sequence of
// dead keys the platform composes, or Qt has read it already.
bool ReadHere(const QueuedKey& key, QWidget& into) {
  xcb_connection_t* connection = XConnection();
  return !key.fromX || connection == nullptr || TypedBeforeTheKeymapChanged(connection, key.XEvent()) ||
         (key.IsPress() && TheRoad().Composing() && TakesInputMethods(WhereQtSendsKeysIn(into)));
}

struct Route {
  KeyGoes goes = KeyGoes::kLater;
  // The window it goes into; none when no window is left to take it.
  QWidget* into = nullptr;
};

// The led box that takes the key: typed after the key that asked for it, and waiting
// for no work beyond the box's. The innermost first.
QWidget* BoxTaking(const QueuedKey& key, const LoopLevel& level) {
  const std::vector<OpenBox>& boxes = TheRoad().Boxes();
  for (auto box = boxes.rbegin(); box != boxes.rend(); ++box)
    if (box->widget != nullptr && box->widget->isVisible() && box->led && key.order >= box->firstKey &&
        WorkEnded(level, box->outside))
      return box->widget;
  return nullptr;
}

// The window a key goes into now, and whether it may: into the box it belongs to, else
// the window it was typed into (or, that window gone, the one with the keyboard), once
// its work has ended and no box that no key asked for blocks that window.
Route RouteOf(const QueuedKey& key, const LoopLevel& level) {
  QWidget* into = BoxTaking(key, level);
  if (into == nullptr) {
    if (!WorkEnded(level, LoopLevelNow())) return {};
    if (key.typedInto != nullptr) into = OriginOf(key.typedInto->window());
    if (into == nullptr || !into->isVisible()) into = BoxOwner();
    // No window of the program's left to take it: it goes nowhere, as Qt would drop it.
    if (into == nullptr || !into->isVisible() || !IsTheProgramsOwn(*into)) return {KeyGoes::kNow, nullptr};
    if (QWidget* modal = ModalOver(*into)) {
      const OpenBox* box = TheRoad().BoxOf(*modal);
      // A box no key asked for: what was typed for the window it blocks acts after it.
      if (box == nullptr || !box->led) return {};
      into = modal;
    }
  }
  KeyRoadState& road = TheRoad();
  // Keys given back come round in the order given; one the platform sends into its
  // widget waits for them.
  const bool waits = (key.IsPress() && road.KeyUnderWay()) ||
                     (ReadHere(key, *into) && road.KeysGoingRound(kLongestWait)) ||
                     (into->isModal() && !ReadyForKeys(*into));
  if (!waits) return {KeyGoes::kNow, into};
  // Past the bound it goes as Qt would send it then.
  if (key.waitingSince && RoadClock::now() - *key.waitingSince > kLongestWait) return {KeyGoes::kNow, into};
  return {KeyGoes::kWait, into};
}

// The key goes back through the X server to the window: Qt reads it as any key sent to
// it (with the modifiers and group the event carries), its input method takes it, and
// Qt sends it where its keys go now.
void GiveBackThroughX(const QueuedKey& key, QWidget& window) {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  xcb_key_press_event_t sent = key.XEvent();
  sent.event = xcb_window_t(window.window()->winId());
  sent.child = XCB_WINDOW_NONE;
  sent.same_screen = 1;
  KeyRoadState& road = TheRoad();
  if (key.IsPress()) {
    road.PressGoes(key.order);
  } else {
    // An auto-repeat's release lets go of nothing.
    if (!key.reading->event) TheXStage().FinishReading();
    const std::shared_ptr<const QKeyEvent>& read = key.reading->event;
    if (read != nullptr && !read->isAutoRepeat()) ReleaseGivenBack(*read);
  }
  road.GivenBack(sent, key);
  // To the client that made the window: the program itself. Sent with the keys that go
  // after it (KeysGivenBackGo), so that Qt reads them together, a press with its release.
  xcb_send_event(connection, 0, sent.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&sent));
  WakeAtTheBound();
  HookTheLoop();
}

// The key as the platform reads it goes into the widget Qt would send it to.
void SendReadKey(const QueuedKey& key, QWidget& window) {
  if (!key.reading->event) TheXStage().FinishReading();
  if (!key.reading->event) return;
  QWidget& target = WhereQtSendsKeysIn(window);
  const RaisingHeldInput late;
  std::unique_ptr<QKeyEvent> typed(key.reading->event->clone());
  if (typed->type() != QEvent::KeyPress) {
    QCoreApplication::sendEvent(&target, typed.get());
    return;
  }
  KeyRoadState& road = TheRoad();
  // Read from the X server by the platform: composed here, as Qt composes what it reads.
  if (key.fromX && TakesInputMethods(target)) {
    typed = ComposedPress(road.Compose(), *typed);
    if (!typed) return;
  }
  road.PressGoes(key.order);
  HookTheLoop();
  DeliverTypedKey(target, *typed);
}

// The road's hold on the run loop: the key settles as the loop waits, and a box's keys
// go once it has the keyboard. Made once the loop's dispatcher is there, on first use.
void HookTheLoop() {
  EachTimeTheLoopWaits(LoopWaitStep::kSettleKey, SettleAsTheLoopWaits);
  static QPointer<QAbstractEventDispatcher> dispatcher;
  if (QAbstractEventDispatcher* now = QAbstractEventDispatcher::instance(); now != nullptr && now != dispatcher) {
    // A loop may turn without ever waiting (one that asks for events until none are
    // left): each turn settles the key as a wait does.
    QObject::connect(now, &QAbstractEventDispatcher::awake, now, SettleAsTheLoopWaits);
    dispatcher = now;
  }
  static QPointer<QGuiApplication> watched;
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (gui == nullptr || watched == gui) return;
  QObject::connect(gui, &QGuiApplication::focusWindowChanged, gui, [](QWindow* now) {
    KeyRoadState& road = TheRoad();
    for (const OpenBox& box : road.Boxes()) {
      if (box.widget == nullptr || box.widget->windowHandle() != now) continue;
      road.BoxHadKeyboard(*box.widget);
      road.BoxActivated(*box.widget);
    }
    if (road.AnyBox()) RouteAtNextTurn().Post();
  });
  watched = gui;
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

KeyGoes RouteKey(const QueuedKey& key, const LoopLevel& level) { return RouteOf(key, level).goes; }

void KeyWaits(QueuedKey& key) {
  key.waitingSince = RoadClock::now();
  WakeAtTheBound();
}

void DeliverQueuedKey(const QueuedKey& key, const LoopLevel& level) {
  QWidget* into = RouteOf(key, level).into;
  if (into == nullptr) return;
  if (ReadHere(key, *into))
    SendReadKey(key, *into);
  else
    GiveBackThroughX(key, *into);
}

QueuedKey KeyQtDelivered(QWidget& typedInto, const QKeyEvent& key) {
  return {&typedInto, TheRoad().NextKey(), std::nullopt,
          std::make_shared<KeyReading>(KeyReading{std::shared_ptr<const QKeyEvent>(key.clone())}), std::nullopt};
}

void KeysGivenBackGo() {
  if (xcb_connection_t* connection = XConnection(); connection != nullptr && TheRoad().KeysGoingRound(kLongestWait))
    xcb_flush(connection);
}

void KeyAnswerEnds() { TheRoad().AnswerEnds(); }

bool BoxComing(const LoopLevel& outside) {
  PlaceRoadFilters();
  return TheRoad().BoxAnnounced(outside);
}

void BoxNotComing() { TheRoad().BoxNotComing(); }

}  // namespace tessel
