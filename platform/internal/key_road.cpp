#include "platform/internal/key_road.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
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

// A modal box the program shows, from its showing until it hides.
struct OpenBox {
  QPointer<QWidget> widget;
  // The work outside it: what waits for that work waits for the box too.
  LoopLevel outside;
  // A key asked for it: the keys after that key are its own.
  bool led = false;
  // It has had the keyboard: keys the X server sends the windows it blocks from then on
  // were typed knowing it was there.
  bool hadKeyboard = false;
  // Qt has made it the active window, and given it its focus.
  bool activated = false;
};

// A box the platform is about to show.
struct Coming {
  LoopLevel outside;
  bool led = false;
};

struct Road {
  // A key press has gone to Qt or been delivered, and has not done all it does yet.
  bool keyUnderWay = false;
  // The key under way may still ask for a box.
  bool mayLead = false;
  bool settlePosted = false;
  bool routePosted = false;
  std::optional<Coming> coming;
  // The innermost last.
  std::vector<OpenBox> boxes;
  // Dead keys composed as the keys go into a widget that takes input methods.
  std::optional<KeyCompose> compose;
};

Road& TheRoad() {
  static Immortal<Road> road;
  return *road;
}

OpenBox* BoxOf(const QWidget& widget) {
  std::vector<OpenBox>& boxes = TheRoad().boxes;
  const auto box = std::ranges::find_if(boxes, [&](const OpenBox& b) { return b.widget == &widget; });
  return box != boxes.end() ? &*box : nullptr;
}

bool IsLedBox(const QWidget& widget) {
  const OpenBox* box = BoxOf(widget);
  return box != nullptr && box->led;
}

// Routes the keys waiting at the loop's next turn.
void PostRoute() {
  Road& road = TheRoad();
  if (road.routePosted || QCoreApplication::instance() == nullptr) return;
  road.routePosted = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        TheRoad().routePosted = false;
        RaiseHeldBack();
      },
      Qt::QueuedConnection);
}

// A box's push button clicked by a key (by its letter) shows itself pressed for a
// moment and clicks as a timer ticks: the key has not done all it does until then. One
// held down by a key or a mouse button is not animating.
bool AClickAnimates() {
  const QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr || !FollowedKeys().keys.empty() || QGuiApplication::mouseButtons() != Qt::NoButton)
    return false;
  const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
  return std::ranges::any_of(buttons, [](const QPushButton* b) { return b->isDown() && b->isVisible(); });
}

// The key under way has done all it does: what it posted has run, and the loop has
// nothing left to do for it. The next key goes.
void Settled() {
  Road& road = TheRoad();
  road.settlePosted = false;
  // A yield's turn is not the loop's: the wait after the work settles it.
  if (Yielding() || AClickAnimates()) return;
  road.keyUnderWay = false;
  road.mayLead = false;
  RaiseHeldBack();
}

// As the loop is about to wait, or turns again: the key under way settles once what is
// already posted has run.
void SettleAsTheLoopWaits() {
  Road& road = TheRoad();
  if (Yielding() || !road.keyUnderWay || road.settlePosted || AClickAnimates()) return;
  road.settlePosted = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), Settled, Qt::QueuedConnection);
}

void HookTheLoop();

// A box the program shows: a key under way that may lead asked for it.
void BoxShown(QWidget& widget) {
  Road& road = TheRoad();
  Coming coming = road.coming.value_or(Coming{LoopLevelNow(), road.mayLead});
  road.coming.reset();
  if (OpenBox* shown = BoxOf(widget)) {
    shown->outside = coming.outside;
    shown->led = coming.led;
  } else {
    road.boxes.push_back({&widget, coming.outside, coming.led, false, false});
  }
  if (coming.led) ClaimKeysForBox(widget, coming.outside);
}

void BoxHidden(const QWidget& widget) {
  std::erase_if(TheRoad().boxes, [&](const OpenBox& b) { return b.widget == nullptr || b.widget == &widget; });
  PostRoute();
}

// The box has the keyboard: the keys typed after that go where Qt sends them.
void BoxHasTheKeyboard(const QWidget& widget) {
  if (OpenBox* box = BoxOf(widget)) box->hadKeyboard = true;
}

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

// Follows what begins and ends a key's answer, and the boxes shown and hidden.
class RoadWatch : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // What a yield holds is not delivered.
    if (Yielding()) return false;
    Road& road = TheRoad();
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
        road.keyUnderWay = true;
        road.mayLead = true;
        HookTheLoop();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        road.mayLead = false;
        break;
      case QEvent::Timer:
        // A timer's tick may show a box of its own; the ticks widgets keep for
        // themselves (a caret blinking, a click animating) do not.
        if (qobject_cast<QTimer*>(receiver) != nullptr || receiver->inherits("QSingleShotTimer") ||
            IsTheProgramsOwn(*receiver))
          road.mayLead = false;
        break;
      case QEvent::Show:
        if (IsModalWindow(*receiver)) BoxShown(static_cast<QWidget&>(*receiver));
        break;
      case QEvent::Hide:
        if (IsModalWindow(*receiver)) BoxHidden(static_cast<QWidget&>(*receiver));
        break;
      case QEvent::WindowActivate:
        if (!receiver->isWidgetType()) break;
        if (OpenBox* box = BoxOf(static_cast<QWidget&>(*receiver))) box->activated = true;
        [[fallthrough]];
      case QEvent::FocusIn:
        if (!road.boxes.empty()) PostRoute();
        break;
      default:
        break;
    }
    return false;
  }
};

// The X stage: each key event the X server sends a window of the program's goes to Qt
// while the road is clear; any other is read here and queued.
class XStage : public QAbstractNativeEventFilter {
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
        if (window != nullptr && modal != nullptr && ModalOver(*window) == nullptr) BoxHasTheKeyboard(*modal);
        return false;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE:
        return Take(connection, reinterpret_cast<const xcb_key_press_event_t&>(event));
      default:
        return false;
    }
  }

 private:
  bool Take(xcb_connection_t* connection, const xcb_key_press_event_t& key) {
    // A popup (a menu, a completer's list) takes the keys of the window it serves. The
    // X server sends the connection keys for its own windows only: one for a window
    // gone (a box a key closed, its list) before the keyboard moved on was typed for
    // whatever has the keyboard now, where Qt would drop it.
    QWidget* window = WindowWithId(WId(key.event));
    if (window == nullptr) window = BoxOwner();
    QWidget* served = OriginOf(window);
    if (served == nullptr || !IsTheProgramsOwn(*served)) return false;
    Road& road = TheRoad();
    QWidget* modal = ModalOver(*served);
    const OpenBox* box = modal != nullptr ? BoxOf(*modal) : nullptr;
    // Qt would drop a key for a window a box blocks: typed before the box had the
    // keyboard, it was typed for that window.
    const bool beforeTheBox = modal != nullptr && (box == nullptr || !box->hadKeyboard);
    // A window gone (a box a key closed) before the window system moved the keyboard on:
    // Qt would deliver the key into it, or drop it.
    const bool gone = !window->isVisible() || WindowWithId(WId(key.event)) == nullptr;
    const bool clear = !beforeTheBox && !gone && !Yielding() && !road.keyUnderWay && !KeysOnTheRoad() &&
                       !TypedBeforeTheKeymapChanged(connection, key) && !Composes(connection, key, *window);
    if (clear) {
      if ((key.response_type & ~0x80) == XCB_KEY_PRESS) road.keyUnderWay = true;
      HookTheLoop();
      return false;
    }
    // Typed before a box that no key asked for: the work's, after the box. Any other
    // waits for the work under way as it is queued (a release once the event after it
    // has come, maybe in a box shown meanwhile).
    std::optional<LoopLevel> afterTheBox;
    if (beforeTheBox && box != nullptr && !box->led) afterTheBox = box->outside;
    const QPointer<QWidget> typedInto(&KeyTargetIn(*window));
    reader_->Take(key, [afterTheBox, typedInto](const QKeyEvent& typed) {
      if (typedInto) HoldKeyAt(afterTheBox.value_or(LoopLevelNow()), *typedInto, typed);
    });
    return true;
  }

  // A dead key typed into a widget that takes input methods, and the keys of its
  // sequence, go by the road, which composes them: Qt's input method never holds half a
  // sequence the road goes on with, nor the road one Qt goes on with.
  static bool Composes(xcb_connection_t* connection, const xcb_key_press_event_t& key, QWidget& window) {
    if ((key.response_type & ~0x80) != XCB_KEY_PRESS || !TakesInputMethods(KeyTargetIn(window))) return false;
    const std::optional<KeyCompose>& compose = TheRoad().compose;
    if (compose && compose->Composing()) return true;
    const std::unique_ptr<QKeyEvent> typed = KeyEventFromX(connection, key);
    return typed != nullptr && KeyCompose::BeginsASequence(typed->nativeVirtualKey());
  }

  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<XKeyReader> reader_;
};

// The window a key goes to now: the box a key before it led to, else the window it was
// typed into, else (that window gone) the one with the keyboard.
QWidget* WindowFor(const QueuedKey& key) {
  if (key.box != nullptr) return key.box;
  if (key.typedInto != nullptr) {
    QWidget* window = OriginOf(key.typedInto->window());
    if (window != nullptr && window->isVisible()) return window;
  }
  return BoxOwner();
}

// The box has the keyboard, and Qt has given it its focus: a key now goes where one
// typed into it would.
bool ReadyForKeys(const QWidget& box) {
  if (!box.isVisible()) return false;
  const OpenBox* open = BoxOf(box);
  if (open != nullptr && !open->activated) return false;
  if (box.focusWidget() != nullptr) return true;
  // Nothing inside takes the focus: the box itself hears the keys.
  const QList<QWidget*> inside = box.findChildren<QWidget*>();
  return std::ranges::none_of(inside, [&](const QWidget* w) {
    return w->isVisibleTo(&box) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0;
  });
}

// Where in the window a key goes: a menu or list it opened, else its focused control.
QWidget& KeyTargetOf(QWidget& window) {
  QWidget* popup = QApplication::activePopupWidget();
  if (popup != nullptr && popup != &window && OriginOf(popup) == &window) return KeyTargetIn(*popup);
  return KeyTargetIn(window);
}

// The window a key goes into now, its box gone or not: none while it waits for a box no
// key asked for, which blocks the window it was typed into.
std::optional<QWidget*> IntoNow(const QueuedKey& key) {
  QWidget* into = WindowFor(key);
  if (into == nullptr || key.box != nullptr) return into;
  QWidget* modal = ModalOver(*into);
  if (modal == nullptr) return into;
  if (!IsLedBox(*modal)) return std::nullopt;
  return modal;
}

// The road's hold on the run loop: the key settles as the loop waits, its answer ends
// as the loop turns, and a box's keys go once it has the keyboard. Made once the loop's
// dispatcher is there, on first use.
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
    for (OpenBox& box : TheRoad().boxes)
      if (box.widget != nullptr && box.widget->windowHandle() == now) box.hadKeyboard = box.activated = true;
    if (!TheRoad().boxes.empty()) PostRoute();
  });
  watched = gui;
}

void PlaceRoadFilters() {
  static RoadWatch watch;
  static XStage xStage;
  PlaceAppFilter(AppFilter::kKeyRoad, watch);
  PlaceNativeFilter(NativeFilter::kKeyRoad, xStage);
  HookTheLoop();
}

// Every application object gets the road as it is made, so no key press is missed.
Q_COREAPP_STARTUP_FUNCTION(PlaceRoadFilters)

}  // namespace

void PlaceKeyRoad() { PlaceRoadFilters(); }

KeyGoes RouteKey(QueuedKey& key, const LoopLevel& level) {
  if (key.box != nullptr && !key.box->isVisible()) key.box = nullptr;
  if (key.box == nullptr && !WorkEnded(level, LoopLevelNow())) return KeyGoes::kLater;
  const std::optional<QWidget*> into = IntoNow(key);
  // A box no key asked for: what was typed for the window it blocks acts after it.
  if (!into) return KeyGoes::kLater;
  // No window left to take it: it goes nowhere.
  if (*into == nullptr) return KeyGoes::kNow;
  // A release goes as soon as what came before it has: it asks for nothing.
  if (key.key->type() == QEvent::KeyPress && TheRoad().keyUnderWay) return KeyGoes::kWait;
  if ((*into)->isModal() && !ReadyForKeys(**into)) return KeyGoes::kWait;
  return KeyGoes::kNow;
}

void DeliverQueuedKey(const QueuedKey& key) {
  QWidget* window = IntoNow(key).value_or(nullptr);
  if (window == nullptr) return;
  QWidget& target = KeyTargetOf(*window);
  const RaisingHeldInput late;
  std::unique_ptr<QKeyEvent> typed(key.key->clone());
  if (typed->type() != QEvent::KeyPress) {
    QCoreApplication::sendEvent(&target, typed.get());
    return;
  }
  Road& road = TheRoad();
  // Read from the X server by the platform: composed here, as Qt composes what it reads.
  if (typed->nativeVirtualKey() != 0 && TakesInputMethods(target)) {
    if (!road.compose) road.compose.emplace();
    typed = ComposedPress(*road.compose, *typed);
    if (!typed) return;
  }
  road.keyUnderWay = true;
  road.mayLead = true;
  HookTheLoop();
  DeliverTypedKey(target, *typed);
}

void KeyAnswerEnds() { TheRoad().mayLead = false; }

bool BoxComing(const LoopLevel& outside) {
  PlaceRoadFilters();
  Road& road = TheRoad();
  road.coming = Coming{outside, road.mayLead};
  road.mayLead = false;
  return road.coming->led;
}

void BoxNotComing() { TheRoad().coming.reset(); }

}  // namespace tessel
