#include "platform/internal/key_road.h"

#include <algorithm>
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
#include "platform/internal/outside_events.h"
#include "platform/internal/program_objects.h"
#include "platform/internal/typed_key.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_input_held.h"
#include "platform/internal/x_key.h"
#include "platform/internal/x_keyboard.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {
namespace {

KeyRoadState& TheRoad() {
  static Immortal<KeyRoadState> road;
  return *road;
}

// Makes the call at the loop's next turn, once however often it is asked for
// meanwhile: false when it was asked for already.
bool AtNextTurn(NextTurn turn, void (*call)()) {
  if (QCoreApplication::instance() == nullptr || !TheRoad().AskForTurn(turn)) return false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [turn, call] {
        TheRoad().TurnCame(turn);
        call();
      },
      Qt::QueuedConnection);
  return true;
}

// The bound ends a wait only once the program has read all the X server sent by then:
// a machine too busy to run the program for a while is no reason to send a key where
// it would not go. So a wait past the bound is confirmed by a mark in the order of the
// X server's events; it ends once the mark, sent after the bound had passed, has come
// round (off X, at the bound). What waits since before this line has waited past it.
RoadClock::time_point BoundLine() {
  if (XConnection() == nullptr) return RoadClock::now() - kLongestKeyWait;
  return TheRoad().BoundLine(MarksHandled());
}

// What has waited since then has waited past the bound; once it has by the clock, a
// mark is asked for to confirm it. Asks: the wait ends (and counts) only as what
// waited is acted on.
bool PastTheBound(RoadClock::time_point since) {
  if (since < BoundLine()) return true;
  KeyRoadState& road = TheRoad();
  const RoadClock::time_point now = RoadClock::now();
  if (now - since > kLongestKeyWait && road.MarkDue(now)) {
    if (const std::uint64_t mark = MarkTheXStream(); mark != 0) road.MarkAsked(mark, now);
  }
  return false;
}

// Routes the keys waiting at the loop's next turn.
void RouteAtNextTurn() { AtNextTurn(NextTurn::kRoute, RaiseHeldBack); }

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

// Whether the press under way has done all it does.
enum class PressSettled { kNo, kYes, kAtTheBound };

// The press under way has done all it does: it has come round if it was given back,
// what it posted has run, a click it animates has clicked. Past the bound it has,
// whatever it waits for.
PressSettled PressHasSettled() {
  KeyRoadState& road = TheRoad();
  if (road.UnderWaySince() && PastTheBound(*road.UnderWaySince())) return PressSettled::kAtTheBound;
  const bool settled = !road.InputMethodHoldsThePress() && !road.PressGoingRound(BoundLine()) && !AClickAnimates();
  return settled ? PressSettled::kYes : PressSettled::kNo;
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
void WakeAtTheBound() {
  if (QCoreApplication::instance() == nullptr) return;
  TheRoad().WakeIn(std::chrono::milliseconds(kLongestKeyWaitMs / 4), [] {
    SettleAsTheLoopWaits();
    RaiseHeldBack();
    if (TheRoad().KeyUnderWay() || KeysOnTheRoad()) WakeAtTheBound();
  });
}

// The key under way has settled: the next key goes. Unless another press came since
// this was asked for: what that one posts runs first, and the next turn settles it.
void Settled() {
  KeyRoadState& road = TheRoad();
  // A yield's turn is not the loop's: the wait after the work settles it.
  if (Yielding() || !road.KeyUnderWay() || road.PressSinceSettlingAsked()) return;
  const PressSettled settled = PressHasSettled();
  if (settled == PressSettled::kNo) {
    WakeAtTheBound();
    return;
  }
  if (settled == PressSettled::kAtTheBound) road.WaitEndedByTheBound();
  road.Settle();
  RaiseHeldBack();
}

// As the loop is about to wait, or turns again: the key under way settles once what is
// already posted has run. A press that still waits for what comes later (the input
// method's answer, itself coming round, a click's tick) is asked again as that comes:
// asked at every turn, it would keep the loop turning, and the processor busy, until
// then.
void SettleAsTheLoopWaits() {
  if (Yielding() || !TheRoad().KeyUnderWay()) return;
  if (PressHasSettled() == PressSettled::kNo) {
    WakeAtTheBound();
    return;
  }
  if (AtNextTurn(NextTurn::kSettle, Settled)) TheRoad().SettlingAsked();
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

QWidget* ServedBy(QWidget* window);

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
  TheRoad().WindowLives(std::uint32_t(window.internalWinId()), window, std::move(up));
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

// Follows what begins and ends a key's answer, and the boxes shown and hidden.
class RoadWatch : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // Its X window made, or shown (made anew, or belonging to another window now).
    if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) && receiver->isWidgetType())
      FollowWindow(static_cast<QWidget&>(*receiver));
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
          for (const OpenBox& box : road.Boxes())
            if (box.widget != nullptr && box.widget->windowHandle() == exposed && exposed->isExposed())
              road.BoxExposed(*box.widget);
        break;
      case QEvent::WindowActivate:
        if (receiver->isWidgetType()) road.BoxActivated(static_cast<QWidget&>(*receiver));
        [[fallthrough]];
      case QEvent::FocusIn:
        if (road.AnyBox()) RouteAtNextTurn();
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

// The X stage's reader of the keys it holds (made in XStage, kept for the road).
void FinishReadingHeldReleases();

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

// Another window of the program's on the screen has the keyboard, as Qt has heard: a
// key given back through the X server to the window would go there.
bool KeyboardElsewhere(const QWidget& window) {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr && active->isVisible() && OriginOf(active) != &window;
}

// The led box that takes the key: typed after the key that asked for it, and waiting
// for no work beyond the box's. The innermost first.
const OpenBox* BoxTaking(const QueuedKey& key, const LoopLevel& level) {
  const std::vector<OpenBox>& boxes = TheRoad().Boxes();
  for (auto box = boxes.rbegin(); box != boxes.rend(); ++box)
    if (box->widget != nullptr && box->widget->isVisible() && box->led && key.order >= box->firstKey &&
        WorkEnded(level, box->outside))
      return &*box;
  return nullptr;
}

// What the road does with a key, now.
struct KeyDecision {
  enum class Way {
    // The X server's event, or the key Qt delivers, goes on as it is.
    kQt,
    // Held on the road, for the work under way at `level`.
    kHeld,
    // Held; it waits for work, or a box that no key led to, still under way: later
    // input may go.
    kLater,
    // Held, next in line: nothing after it goes until it has (see `waitsFor`).
    kWait,
    // Goes back through the X server to the window `into`.
    kGiveBack,
    // Read by the platform and sent into the widget Qt would send it to in `into`.
    kReadHere,
    // Goes nowhere, as Qt drops a key for a window a box blocks (`dropsFor`: the box it
    // was typed for, which never took the keyboard).
    kDropped,
  };
  Way way = Way::kLater;
  QWidget* into = nullptr;
  LoopLevel level{};
  const char* waitsFor = "";
  QWidget* dropsFor = nullptr;
  // It goes (or goes nowhere) because its wait has passed the bound.
  bool atTheBound = false;
};
using Way = KeyDecision::Way;

// The moment a key is decided at: as the X stage meets it (typed, or given back and
// come round), as Qt delivers it to a widget of the program's, or held on the road.
struct KeyMoment {
  enum class At { kX, kQtDelivers, kOnTheRoad };
  At at = At::kOnTheRoad;
  // On the road: the work it is held for.
  LoopLevel level{};
  // At the X stage: the event as it came now, and the window it came for (for a window
  // gone, the window that one belonged to).
  const xcb_key_press_event_t* arrived = nullptr;
  QWidget* window = nullptr;
};

// Where a key held goes now: into the box it belongs to, else the window it was typed
// into (or, that window gone, the one it belongs to), once its work has ended and no box
// that no key asked for blocks that window; or it waits.
KeyDecision DecideOnTheRoad(const QueuedKey& key, const LoopLevel& level) {
  KeyRoadState& road = TheRoad();
  if (road.TypedForABoxGone(key.order)) return {Way::kDropped};
  const OpenBox* box = BoxTaking(key, level);
  QWidget* into = box != nullptr ? box->widget.data() : nullptr;
  bool windowGone = false;
  if (into == nullptr) {
    if (!WorkEnded(level, LoopLevelNow())) return {Way::kLater};
    if (key.typedInto != nullptr) into = OriginOf(key.typedInto->window());
    if (into == nullptr) into = key.window;
    if (into == nullptr || !into->isVisible()) {
      into = key.windowsOwner;
      windowGone = true;
    }
    // No window of the program's left to take it: it goes nowhere, as Qt would drop it.
    if (into == nullptr || !into->isVisible() || !IsTheProgramsOwn(*into)) return {Way::kDropped};
    if (QWidget* modal = ModalOver(*into)) {
      box = road.BoxOf(*modal);
      // A box no key asked for: what was typed for the window it blocks acts after it.
      if (box == nullptr || !box->led) return {Way::kLater};
      into = modal;
    }
  }
  // The window a gone window belonged to takes its keys even when another window has
  // taken the keyboard since: given back, Qt would send it to that one.
  const bool read = ReadHere(key, *into) || (windowGone && KeyboardElsewhere(*into));
  KeyDecision goes{read ? Way::kReadHere : Way::kGiveBack, into};
  if (box != nullptr && box->dropsUpTo && key.order <= *box->dropsUpTo) return {Way::kDropped};
  // A box takes its keys once it has the keyboard, however late. One on the screen that
  // has not taken it within the bound never will: the keys typed for it go nowhere.
  if (into->isModal() && !ReadyForKeys(*into)) {
    if (box != nullptr && box->exposedSince && PastTheBound(*box->exposedSince))
      return {Way::kDropped, nullptr, {}, "", into, true};
    return {Way::kWait, into, {}, "the box to take the keyboard"};
  }
  // A press goes once the press before it has settled; keys given back come round in
  // the order given, and one the platform sends into its widget waits for them.
  const char* waitsFor = nullptr;
  if (key.IsPress() && road.KeyUnderWay() && road.UnderWay() < key.order)
    waitsFor = "the press before it to settle";
  else if (read && road.KeysGoingRound(BoundLine(), key.order))
    waitsFor = "the keys given back before it to come round";
  if (waitsFor == nullptr) return goes;
  // Past the bound it goes as Qt would send it then.
  if (key.waitingSince && PastTheBound(*key.waitingSince)) {
    goes.atTheBound = true;
    return goes;
  }
  return {Way::kWait, into, {}, waitsFor};
}

// A key held, typed before the one at `order`, goes now or is next in line.
bool KeysOnTheRoadBefore(std::uint64_t order) {
  return std::ranges::any_of(TheRoad().Held(), [&](const HeldKey& h) {
    return h.key.order < order && DecideOnTheRoad(h.key, h.level).way != Way::kLater;
  });
}

// The box over the window that blocks it, when no key asked for that box: the road's
// record of it, or none for a box the road has not met. Nothing when no box blocks the
// window, or a key asked for the one that does.
std::optional<const OpenBox*> BoxNoKeyAskedForOver(QWidget& window) {
  QWidget* served = ServedBy(&window);
  QWidget* modal = served != nullptr ? ModalOver(*served) : nullptr;
  if (modal == nullptr) return std::nullopt;
  const OpenBox* box = TheRoad().BoxOf(*modal);
  if (box != nullptr && box->led) return std::nullopt;
  return box;
}

// A key the X stage meets has gone nowhere yet: Qt's, when nothing holds it and Qt
// sends it where the road would; else held.
KeyDecision DecideAtX(const QueuedKey& key, const xcb_key_press_event_t& arrived, QWidget& window) {
  KeyRoadState& road = TheRoad();
  const LoopLevel now = LoopLevelNow();
  // A window a box blocks: typed before the box had the keyboard, the key was typed for
  // that window (for a box that no key asked for: the work's, after the box); after,
  // Qt drops it, as it would.
  if (const std::optional<const OpenBox*> blocking = BoxNoKeyAskedForOver(window)) {
    const OpenBox* box = *blocking;
    if (box != nullptr && box->hadKeyboard) return {Way::kQt};
    return {Way::kHeld, nullptr, box != nullptr ? box->outside : now, "the box and its work"};
  }
  // Keys keep their order: one typed before it that is held or on its way back holds it,
  // as does other input before it.
  if (road.KeysGoingRound(BoundLine(), key.order - 1)) return {Way::kHeld, nullptr, now, "keys given back"};
  if (KeysOnTheRoadBefore(key.order)) return {Way::kHeld, nullptr, now, "a key before it"};
  if (XInputOnTheRoadBefore(key.order)) return {Way::kHeld, nullptr, now, "input before it"};
  // One typed before a keymap change Qt has taken since is read here (DecideOnTheRoad).
  const KeyDecision decided = DecideOnTheRoad(key, now);
  // Qt sends it to the window it came for, unless that window has gone (a box a key
  // closed, before the keyboard moved on), and to the popup open.
  QWidget* came = WindowWithId(WId(arrived.event));
  const bool qtSendsItThere = came != nullptr && came->isVisible() && decided.into != nullptr &&
                              (decided.into == ServedBy(came) || decided.into == came);
  if (decided.way == Way::kGiveBack && qtSendsItThere) return {Way::kQt, decided.into};
  return {Way::kHeld, nullptr, now, decided.waitsFor};
}

// The road's one decision, for a key and the moment it is asked at: Qt's, held (for the
// work at a level), given back through the X server to a window, read by the platform
// into a widget, dropped, or waiting (and for what). Asks, changes nothing (but for the
// mark that confirms a bound has passed); the answer is acted on as it was made.
KeyDecision Decide(const QueuedKey& key, const KeyMoment& moment) {
  switch (moment.at) {
    case KeyMoment::At::kOnTheRoad:
      return DecideOnTheRoad(key, moment.level);
    case KeyMoment::At::kQtDelivers:
    case KeyMoment::At::kX:
      // Work that yields has the keys that come meanwhile, whichever way they come.
      if (Yielding()) return {Way::kHeld, nullptr, LoopLevelNow(), "work that yields"};
      if (moment.at == KeyMoment::At::kQtDelivers) return {Way::kQt};
      return DecideAtX(key, *moment.arrived, *moment.window);
  }
  return {Way::kLater};
}

// Holds the key for the work under way at `level`, in its place by the order typed.
void HoldKey(const LoopLevel& level, QueuedKey key) {
  TheRoad().Hold(level, std::move(key));
  RouteAtNextTurn();
}

void GiveBackThroughX(const QueuedKey& key, QWidget& window);
void SendReadKey(const QueuedKey& key, QWidget& window);
void FollowRelease(const QueuedKey& key);

// Acts on the decision for a key that has gone nowhere yet (the X stage's key, Qt's or
// the road's): held, gone or dropped. Qt's, it goes on as it is; next in line, it waits
// where it is held.
void ActOn(QueuedKey key, const KeyDecision& decided) {
  if (decided.atTheBound) TheRoad().WaitEndedByTheBound();
  switch (decided.way) {
    case Way::kHeld:
      HoldKey(decided.level, std::move(key));
      break;
    case Way::kGiveBack:
      GiveBackThroughX(key, *decided.into);
      break;
    case Way::kReadHere:
      SendReadKey(key, *decided.into);
      break;
    case Way::kDropped:
      if (decided.dropsFor != nullptr) TheRoad().BoxDropsKeys(*decided.dropsFor);
      if (!key.IsPress()) FollowRelease(key);
      break;
    case Way::kQt:
    case Way::kLater:
    case Way::kWait:
      break;
  }
}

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
    reader_->Saw(event);
    switch (event.response_type & ~0x80) {
      case XCB_FOCUS_IN: {
        // The X server's keyboard reached a window the box does not block: the box's.
        // Told in the order of the server's events, so keys typed before it are known.
        const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        QWidget* window = WindowWithId(WId(focus.event));
        if (window != nullptr) FollowWindow(*window);
        QWidget* modal = QApplication::activeModalWidget();
        if (window != nullptr && modal != nullptr && ModalOver(*window) == nullptr) TheRoad().BoxHadKeyboard(*modal);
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
    std::optional<QueuedKey> cameRound = road.CameRound(key);
    QWidget* window = WindowWithId(WId(key.event));
    if (window != nullptr) FollowWindow(*window);
    // One for a window gone (a box a key closed) is the window's that one belonged to,
    // which took the keyboard as it went: the road's rule for a window gone. None, and
    // it goes nowhere: Qt drops a key for a window it does not know.
    const bool gone = window == nullptr;
    if (gone) window = road.OwnerOfWindow(key.event);
    QWidget* served = ServedBy(window);
    const bool press = (key.response_type & ~0x80) == XCB_KEY_PRESS;
    if (served == nullptr || !IsTheProgramsOwn(*served)) {
      // Qt drops a key for a window it no longer has (a box of no window's, closed by
      // the press); the key was let go of all the same.
      if (gone && served == nullptr && !press) LetGoOf(key);
      return false;
    }
    QueuedKey met = cameRound ? std::move(*cameRound)
                    : gone    ? QueuedKey{nullptr, nullptr, served, road.NextKey(), event, nullptr, std::nullopt}
                           : QueuedKey{&KeyTargetIn(*window), served, OwnerOf(*served), road.NextKey(), event, nullptr,
                                       std::nullopt};
    const KeyDecision decided = Decide(met, {KeyMoment::At::kX, {}, &key, window});
    if (decided.way == Way::kQt) {
      // A key given back went as it was sent: it is under way since.
      if (!cameRound && press) road.PressGoes(met.order);
      if (press && InputMethodAnswersLater()) road.PressToTheInputMethod();
      HookTheLoop();
      return false;
    }
    if (cameRound) road.HeldAgain(met.order);
    if (!met.reading) {
      met.reading = std::make_shared<KeyReading>();
      reader_->Take(key, [reading = met.reading](const QKeyEvent& typed) {
        reading->event = std::shared_ptr<const QKeyEvent>(typed.clone());
      });
    }
    ActOn(std::move(met), decided);
    return true;
  }

  // A release read with the keymap of its moment, and followed in its place.
  void LetGoOf(const xcb_key_press_event_t& release) {
    if (const std::unique_ptr<QKeyEvent> read = KeyEventFromX(connection_, release)) ReleaseInItsPlace(*read);
  }

  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<XKeyReader> reader_;
};

XStage& TheXStage() {
  static Immortal<XStage> stage;
  return *stage;
}

void FinishReadingHeldReleases() { TheXStage().FinishReading(); }

// A release the road gives back or drops was let go of as it goes: the keys followed take
// it in its place (one Qt never delivers, too). An auto-repeat's release lets go of nothing.
void FollowRelease(const QueuedKey& key) {
  if (!key.reading->event) FinishReadingHeldReleases();
  const std::shared_ptr<const QKeyEvent>& read = key.reading->event;
  if (read != nullptr && !read->isAutoRepeat()) ReleaseInItsPlace(*read);
}

bool RepeatedAtX(const QKeyEvent& key) { return TheXStage().DeliveredRepeats(key); }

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
  if (key.IsPress())
    road.PressGoes(key.order);
  else
    FollowRelease(key);
  road.GivenBack(sent, key);
  // To the client that made the window: the program itself. Sent with the keys that go
  // after it (KeysGivenBackGo), so that Qt reads them together, a press with its release.
  xcb_send_event(connection, 0, sent.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&sent));
  WakeAtTheBound();
  HookTheLoop();
}

// The key as the platform reads it (or as Qt delivered it) goes into the widget Qt
// would send it to.
void SendReadKey(const QueuedKey& key, QWidget& window) {
  if (!key.reading->event) FinishReadingHeldReleases();
  if (!key.reading->event) return;
  QWidget& target = WhereQtSendsKeysIn(window);
  // In its place among the keys followed, as every key the road sends on.
  const RaisingHeldInput late(RaisingHeldInput::Place::kInItsPlace);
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
    ConnectRefusingWantOfMemory(now, &QAbstractEventDispatcher::awake, now, SettleAsTheLoopWaits);
    dispatcher = now;
  }
  static QPointer<QGuiApplication> watched;
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (gui == nullptr || watched == gui) return;
  ConnectRefusingWantOfMemory(gui, &QGuiApplication::focusWindowChanged, gui, [](QWindow* now) {
    KeyRoadState& road = TheRoad();
    // Qt's focus may come before the X server's keyboard, whose arrival the X stage
    // tells in the order of the keys typed.
    for (const OpenBox& box : road.Boxes())
      if (box.widget != nullptr && box.widget->windowHandle() == now) road.BoxActivated(*box.widget);
    if (road.AnyBox()) RouteAtNextTurn();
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

KeyWent SendOnTheNextKey(std::uint64_t upTo) {
  KeyRoadState& road = TheRoad();
  // Keys go one at a time, in the order typed, where the road sends them; one that
  // waits for later work lets those after it go.
  for (std::size_t at = 0; at < road.Held().size() && road.Held()[at].key.order <= upTo; ++at) {
    const HeldKey& held = road.Held()[at];
    const KeyDecision decided = Decide(held.key, {KeyMoment::At::kOnTheRoad, held.level});
    if (decided.way == Way::kLater) continue;
    if (decided.way == Way::kWait) {
      if (road.MarkWaiting(at, RoadClock::now())) WakeAtTheBound();
      return KeyWent::kWaits;
    }
    ActOn(road.Take(at).key, decided);
    return KeyWent::kWent;
  }
  return KeyWent::kNone;
}

bool AnyKeyHeld() { return !TheRoad().Held().empty(); }

bool KeysOnTheRoad() { return KeysOnTheRoadBefore(UINT64_MAX); }

std::uint64_t LastKeyMet() { return TheRoad().KeysMet(); }

std::uint64_t PlaceOfQtInput(const QEvent& event) {
  KeyRoadState& road = TheRoad();
  const bool answers = [&] {
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) return true;
    if (event.type() != QEvent::InputMethod) return false;
    // What the input method made of a key: text it commits, or shows composing. An
    // empty one only tells the field the input method starts afresh.
    const auto& made = static_cast<const QInputMethodEvent&>(event);
    return !made.commitString().isEmpty() || !made.preeditString().isEmpty();
  }();
  return answers ? road.InputMethodAnswers() : road.KeysMet();
}

bool HoldKeyQtDelivers(QWidget& typedInto, const QKeyEvent& key) {
  QWidget* window = OriginOf(typedInto.window());
  QueuedKey delivered{&typedInto,
                      window,
                      window != nullptr ? OwnerOf(*window) : nullptr,
                      0,
                      std::nullopt,
                      std::make_shared<KeyReading>(KeyReading{std::shared_ptr<const QKeyEvent>(key.clone())}),
                      std::nullopt};
  const KeyDecision decided = Decide(delivered, {KeyMoment::At::kQtDelivers});
  if (decided.way == Way::kQt) return false;
  // Held, it keeps the place of the press its input method answers.
  delivered.order = PlaceOfQtInput(key);
  ActOn(std::move(delivered), decided);
  return true;
}

void KeysGivenBackGo() {
  if (xcb_connection_t* connection = XConnection(); connection != nullptr && TheRoad().KeysGoingRound(BoundLine()))
    xcb_flush(connection);
}

std::uint64_t WaitsEndedByTheBound() { return TheRoad().WaitsEndedByTheBound(); }

bool DeliveredAsGivenBack(const QKeyEvent& key) {
  return TheRoad().DeliveredAsGivenBack(key.nativeScanCode(), std::uint32_t(key.timestamp()),
                                        key.type() == QEvent::KeyPress);
}

std::optional<LoopLevel> InputWaits(QWidget& window) {
  if (Yielding()) return LoopLevelNow();
  // As for a key: a window a box no key asked for blocks, before that box had the
  // keyboard, waits for the box and its work. Not for a box the road has not met: it
  // knows no work of that box's to wait for.
  if (const std::optional<const OpenBox*> blocking = BoxNoKeyAskedForOver(window))
    if (const OpenBox* box = *blocking; box != nullptr && !box->hadKeyboard) return box->outside;
  return std::nullopt;
}

bool PressBeforeUnderWay(std::uint64_t place) {
  const KeyRoadState& road = TheRoad();
  return road.KeyUnderWay() && road.UnderWay() <= place;
}

void KeyAnswerEnds() { TheRoad().AnswerEnds(); }

bool BoxComing(const LoopLevel& outside) {
  PlaceRoadFilters();
  return TheRoad().BoxAnnounced(outside);
}

void BoxNotComing() { TheRoad().BoxNotComing(); }

}  // namespace tessel
