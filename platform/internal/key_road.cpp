#include "platform/internal/key_road.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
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
#include "platform/internal/key_compose.h"
#include "platform/internal/key_decision.h"
#include "platform/internal/key_road_acts.h"
#include "platform/internal/key_road_state.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/outside_events.h"
#include "platform/internal/typed_key.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_key.h"

namespace tessel {
namespace {

// Makes the call at the loop's next turn, once however often it is asked for
// meanwhile: false when it was asked for already.
bool AtNextTurn(NextTurn turn, void (*call)()) {
  if (QCoreApplication::instance() == nullptr || TheRoad().TurnAsked(turn)) return false;
  // Marked as asked only once the call is posted: a post refused for want of memory
  // leaves it to be asked again.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [turn, call] {
        TheRoad().TurnCame(turn);
        call();
      },
      Qt::QueuedConnection);
  TheRoad().AskForTurn(turn);
  return true;
}

}  // namespace

// Routes the keys waiting at the loop's next turn.
void RouteAtNextTurn() { AtNextTurn(NextTurn::kRoute, RaiseHeldBack); }

namespace {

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

// The platform's reading of the releases held that wait for the event after them is
// done.
void FinishReadingHeldReleases();

// Holds the key for the work under way at `level`, in its place by the order typed.
void HoldKey(const LoopLevel& level, QueuedKey key) {
  TheRoad().Holding().Hold(level, std::move(key));
  RouteAtNextTurn();
}

void GiveBackThroughX(const QueuedKey& key, QWidget& window);
void SendReadKey(const QueuedKey& key, QWidget& window);
void FollowRelease(const QueuedKey& key);

}  // namespace

std::unique_ptr<XKeyReader>& HeldKeysReader() {
  static Immortal<std::unique_ptr<XKeyReader>> reader;
  return *reader;
}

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
      if (decided.dropsFor != nullptr) TheRoad().Windows().BoxDropsKeys(*decided.dropsFor);
      if (!key.IsPress()) FollowRelease(key);
      break;
    case Way::kQt:
    case Way::kLater:
    case Way::kWait:
      break;
  }
}

namespace {

void FinishReadingHeldReleases() {
  if (HeldKeysReader()) HeldKeysReader()->Flush();
}

// A release the road gives back or drops was let go of as it goes: the keys followed take
// it in its place (one Qt never delivers, too). An auto-repeat's release lets go of nothing.
void FollowRelease(const QueuedKey& key) {
  if (!key.reading->event) FinishReadingHeldReleases();
  const std::shared_ptr<const QKeyEvent>& read = key.reading->event;
  if (read != nullptr && !read->isAutoRepeat()) ReleaseInItsPlace(*read);
}

// The key goes back through the X server to the window: Qt reads it as any key sent to
// it (with the modifiers and group the event carries), its input method takes it, and
// Qt sends it where its keys go now.
void GiveBackThroughX(const QueuedKey& key, QWidget& window) {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  xcb_key_press_event_t sent = key.XEvent();
  sent.event = xcb_window_t(window.window()->winId());
  sent.same_screen = 1;
  KeyRoadState& road = TheRoad();
  if (key.IsPress())
    road.PressGoes(key.order);
  else
    FollowRelease(key);
  sent = road.OnTheWay().GivenBack(sent, key);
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

}  // namespace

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
    for (const OpenBox& box : road.Windows().Boxes())
      if (box.widget != nullptr && box.widget->windowHandle() == now) road.BoxActivated(*box.widget);
    if (road.Windows().AnyBox()) RouteAtNextTurn();
  });
  watched = gui;
}

bool AnyKeyHeld() { return TheRoad().Holding().AnyKeyHeld(); }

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
  if (answers) return road.InputMethodAnswers();
  // Pointer input the X stage left to Qt keeps the place it had there.
  if (event.isPointerEvent())
    if (const auto left =
            road.OnTheWay().PlaceOfXInputQtHas(std::uint32_t(static_cast<const QInputEvent&>(event).timestamp())))
      return left->first;
  return road.KeysMet();
}

std::optional<std::uint64_t> SerialOfQtInput(const QEvent& event) {
  if (!event.isPointerEvent()) return std::nullopt;
  const auto left =
      TheRoad().OnTheWay().PlaceOfXInputQtHas(std::uint32_t(static_cast<const QInputEvent&>(event).timestamp()));
  if (!left) return std::nullopt;
  return left->second;
}

void HoldKeyQtDelivers(QWidget& typedInto, const QKeyEvent& key, const LoopLevel& level) {
  QWidget* window = OriginOf(typedInto.window());
  QueuedKey delivered{&typedInto,
                      window,
                      window != nullptr ? OwnerOf(*window) : nullptr,
                      0,
                      std::nullopt,
                      std::make_shared<KeyReading>(KeyReading{std::shared_ptr<const QKeyEvent>(key.clone())}),
                      std::nullopt};
  const KeyDecision decided = Decide(delivered, {KeyMoment::At::kQtDelivers, level});
  // Held, it keeps the place of the press its input method answers.
  delivered.order = PlaceOfQtInput(key);
  ActOn(std::move(delivered), decided);
}

std::uint64_t WaitsEndedByTheBound() { return TheRoad().WaitsEndedByTheBound(); }

bool DeliveredAsGivenBack(const QKeyEvent& key) {
  return TheRoad().OnTheWay().DeliveredAsGivenBack(key.nativeScanCode(), std::uint32_t(key.timestamp()),
                                                   key.type() == QEvent::KeyPress);
}

bool ReleaseOnTheRoad(std::uint32_t code) {
  const KeyRoadState& road = TheRoad();
  return road.Holding().HoldsRelease(code) || road.OnTheWay().ReleaseOnItsWay(code, BoundLine());
}

std::optional<std::uint32_t> PressLastOnTheRoad(std::uint32_t code) {
  const KeyRoadState& road = TheRoad();
  // What is held was typed after what is on its way.
  std::optional<KeyOnTheRoad> latest = road.Holding().LatestOfKey(code);
  if (!latest) latest = road.OnTheWay().LatestOfKey(code, BoundLine());
  if (!latest || !latest->press) return std::nullopt;
  return latest->time;
}

bool PressBeforeUnderWay(std::uint64_t place) {
  const KeyRoadState& road = TheRoad();
  return road.KeyUnderWay() && road.UnderWay() <= place;
}

void KeyAnswerEnds() { TheRoad().AnswerEnds(); }

void BoxNotComing() { TheRoad().Windows().BoxNotComing(); }

void HoldEvent(const LoopLevel& level, std::uint64_t afterKey, HeldEvent event) {
  TheRoad().Holding().HoldEvent(level, afterKey, std::move(event));
}

void DropEventsHeldFor(const void* object) { TheRoad().Holding().DropEventsFor(object); }

std::optional<LoopLevel> InputWaits(QWidget& window, std::uint64_t serial) {
  if (const std::optional<InTheWay> way = InTheWayAtX(window)) return way->holdsFor;
  // Input keeps its order: what came before it held (its work ended) or on its way back
  // holds it. What is held for work still under way goes after it.
  if (TheRoad().XInputBefore([&](std::uint64_t, std::uint64_t earlier) { return earlier < serial; }))
    return LoopLevelNow();
  return std::nullopt;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> XInputCameRound(const CoreEvent& event) {
  const auto came = TheRoad().OnTheWay().XInputCameRound(event);
  // It made room on the way for input held that waits for some.
  if (came) PostRaise();
  return came;
}

bool XInputMayGoBack() {
  if (TheRoad().OnTheWay().XInputRoomOnTheWay(RoadClock::now() - kLongestKeyWait)) return true;
  WakeAtTheBound();
  return false;
}

std::uint64_t XInputCopiesGivenBack() { return TheRoad().OnTheWay().XInputCopiesGivenBack(); }

CoreEvent XInputGivenBack(const CoreEvent& sent, QWidget& window, std::uint64_t place, std::uint64_t serial) {
  return TheRoad().OnTheWay().XInputGivenBack(sent, window, place, serial);
}

void XInputQtHas(std::uint32_t time, std::uint64_t place, std::uint64_t serial) {
  TheRoad().OnTheWay().XInputQtHas(time, place, serial);
}

namespace {

// What became of a key held (GoOnWithTheKeyHeldAt).
enum class KeyWent {
  // It waits for work still under way: what is held after it may go.
  kLater,
  // It waits next in line: nothing held after it goes.
  kWaits,
  // It went (or went nowhere): it is no longer held.
  kWent,
};

// The key held at `at` (an index into the road's list, HeldList::Held) goes where the
// road decides it goes now, or is marked waiting next in line, or waits for later.
KeyWent GoOnWithTheKeyHeldAt(std::size_t at) {
  KeyRoadState& road = TheRoad();
  const HeldInput& held = road.Holding().Held().at(at);
  const KeyDecision decided = Decide(*held.Key(), {KeyMoment::At::kOnTheRoad, held.level});
  if (decided.way == Way::kLater) return KeyWent::kLater;
  if (decided.way == Way::kWait) {
    if (road.Holding().MarkWaiting(at, RoadClock::now())) WakeAtTheBound();
    return KeyWent::kWaits;
  }
  ActOn(std::move(*road.Holding().Take(at).Key()), decided);
  return KeyWent::kWent;
}

// The keys given back as the queue was gone through go to the X server together.
void KeysGivenBackGo() {
  if (xcb_connection_t* connection = XConnection();
      connection != nullptr && TheRoad().OnTheWay().KeysGoingRound(BoundLine()))
    xcb_flush(connection);
}

struct Raising {
  // Where each raising under way began, the innermost last.
  std::vector<LoopLevel> at;
  bool posted = false;
};

Raising& TheRaising() {
  static Immortal<Raising> raising;
  return *raising;
}

// Adds an entry for as long as it lives, however the scope is left.
template <typename T>
class Pushed {
 public:
  Pushed(std::vector<T>& stack, T entry) : stack_(stack) { stack_.push_back(std::move(entry)); }
  ~Pushed() { stack_.pop_back(); }
  Pushed(const Pushed&) = delete;
  Pushed& operator=(const Pushed&) = delete;

 private:
  std::vector<T>& stack_;
};

// A loop has begun inside the one at `than` (a box, a modal window).
bool Deeper(const LoopLevel& now, const LoopLevel& than) {
  return now.forTheProgram > than.forTheProgram || now.qt > than.qt;
}

// The first thing held that may go now goes: a key where the road sends it, an event
// whose work has ended raised. False when nothing goes: all that is held waits for work
// still under way, or the first that may go waits in its place, and what comes after it
// with it.
bool RaiseTheNext() {
  KeyRoadState& road = TheRoad();
  const LoopLevel now = LoopLevelNow();
  for (std::size_t at = 0; at < road.Holding().Held().size(); ++at) {
    const HeldInput& held = road.Holding().Held()[at];
    if (held.Key() != nullptr) {
      const KeyWent went = GoOnWithTheKeyHeldAt(at);
      if (went == KeyWent::kWent) return true;
      if (went == KeyWent::kWaits) return false;
      continue;
    }
    const HeldEvent& event = *held.Event();
    if (!WorkEnded(held.level, now)) continue;
    if (event.ready && !event.ready()) return false;
    // Taken off first: a handler may hold, drop or raise more, or run a loop of its own.
    const std::function<void()> raise = std::move(road.Holding().Take(at).Event()->raise);
    raise();
    return true;
  }
  return false;
}

}  // namespace

void PostRaise() {
  Raising& raising = TheRaising();
  if (raising.posted || TheRoad().Holding().Held().empty() || QCoreApplication::instance() == nullptr) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    TheRaising().posted = false;
    RaiseHeldBack();
  });
  // Only once posted: a post refused for want of memory leaves it to be asked again.
  raising.posted = true;
}

void RaiseHeldBack() {
  if (Yielding()) return;
  Raising& raising = TheRaising();
  // A raising under way goes on with what comes next; a box that one of its handlers
  // shows raises, in its own loop, what the work inside it holds.
  const LoopLevel here = LoopLevelNow();
  if (!raising.at.empty() && !Deeper(here, raising.at.back())) return;
  const Pushed raisingHere(raising.at, here);
  // One at a time from the front: a handler may let objects go (dropping their events),
  // yield (holding back new ones after), or run a loop of its own.
  while (!Yielding() && RaiseTheNext()) {
  }
  KeysGivenBackGo();
}

}  // namespace tessel
