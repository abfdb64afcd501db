#include "platform/internal/key_decision.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "platform/internal/key_road_state.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/program_objects.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_keyboard.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {

namespace {

// The box has the keyboard, and Qt has given it its focus: a key now goes where one
// typed into it would.
bool ReadyForKeys(const QWidget& box) {
  if (!box.isVisible()) return false;
  const OpenBox* open = TheRoad().Windows().BoxOf(box);
  if (open != nullptr && !open->activated) return false;
  if (box.focusWidget() != nullptr) return true;
  // Nothing inside takes the focus: the box itself hears the keys.
  const QList<QWidget*> inside = box.findChildren<QWidget*>();
  return std::ranges::none_of(inside, [&](const QWidget* w) {
    return w->isVisibleTo(&box) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0;
  });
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
  const std::vector<OpenBox>& boxes = TheRoad().Windows().Boxes();
  for (auto box = boxes.rbegin(); box != boxes.rend(); ++box)
    if (box->widget != nullptr && box->widget->isVisible() && box->led && key.order >= box->firstKey &&
        WorkEnded(level, box->outside))
      return &*box;
  return nullptr;
}

// Where a key held goes now: into the box it belongs to, else the window it was typed
// into (or, that window gone, the one it belongs to), once its work has ended and no box
// that no key asked for blocks that window; or it waits.
KeyDecision DecideOnTheRoad(const QueuedKey& key, const LoopLevel& level) {
  KeyRoadState& road = TheRoad();
  if (road.Windows().TypedForABoxGone(key.order)) return {Way::kDropped};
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
      box = road.Windows().BoxOf(*modal);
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
  else if (read && road.OnTheWay().KeysGoingRound(BoundLine(), key.order))
    waitsFor = "the keys given back before it to come round";
  if (waitsFor == nullptr) return goes;
  // Past the bound it goes as Qt would send it then.
  if (key.waitingSince && PastTheBound(*key.waitingSince)) {
    goes.atTheBound = true;
    return goes;
  }
  return {Way::kWait, into, {}, waitsFor};
}

// A key the X stage meets has gone nowhere yet: Qt's, when nothing holds it and Qt
// sends it where the road would; else held.
KeyDecision DecideAtX(const QueuedKey& key, const xcb_key_press_event_t& arrived, QWidget& window) {
  KeyRoadState& road = TheRoad();
  const LoopLevel now = LoopLevelNow();
  if (const std::optional<InTheWay> way = InTheWayAtX(window)) {
    if (!way->holdsFor) return {Way::kQt};
    return {Way::kHeld, nullptr, *way->holdsFor, way->what};
  }
  // Keys keep their order: one typed before it that is held or on its way back holds it,
  // as does other input before it.
  if (road.OnTheWay().KeysGoingRound(BoundLine(), key.order - 1)) return {Way::kHeld, nullptr, now, "keys given back"};
  if (KeysOnTheRoadBefore(key.order)) return {Way::kHeld, nullptr, now, "a key before it"};
  if (road.XInputBefore([&](std::uint64_t place, std::uint64_t) { return place < key.order; }))
    return {Way::kHeld, nullptr, now, "input before it"};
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

// A window a box blocks that no key asked for: what is typed or done for the window
// before the box had the keyboard waits for the box and its work, to act after them
// (the work outside the box). After, or for a box the road has not met (whose work it
// does not know), it is Qt's, which drops it as it drops anything for a window a box
// blocks. One rule for keys and for other input.
std::optional<InTheWay> BlockedByABoxNoKeyAskedFor(QWidget& window) {
  QWidget* served = ServedBy(&window);
  QWidget* modal = served != nullptr ? ModalOver(*served) : nullptr;
  if (modal == nullptr) return std::nullopt;
  const OpenBox* box = TheRoad().Windows().BoxOf(*modal);
  if (box != nullptr && box->led) return std::nullopt;
  if (box != nullptr && !box->hadKeyboard) return InTheWay{box->outside, "the box and its work"};
  return InTheWay{};
}

}  // namespace

std::optional<InTheWay> InTheWayAtX(QWidget& window) {
  // Work that yields has the input that comes meanwhile, whichever way it comes.
  if (const std::optional<LoopLevel> level = AYieldHolds()) return InTheWay{level, "work that yields"};
  return BlockedByABoxNoKeyAskedFor(window);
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

// Keys go into the widget through Qt's input method: it takes them, or a list it serves
// hands them on to its field (a completer's).
bool TakesInputMethods(QWidget& widget) {
  const QWidget* proxy = widget.focusProxy();
  return ComposesKeys(proxy != nullptr ? *proxy : widget);
}

// The window whose keys a window's keys are: a popup's origin (a menu of a menu bar,
// made without a parent, stands for the window with the keyboard).
QWidget* ServedBy(QWidget* window) {
  if (window == nullptr) return nullptr;
  if (QWidget* origin = OriginOf(window)) return origin;
  return window->windowType() == Qt::Popup ? OriginOf(QApplication::activeWindow()) : nullptr;
}

// Where in the window Qt sends a key: the widget grabbing the keyboard, else the popup
// open (a menu, a list) and its focused item, else the window's focused control.
QWidget& WhereQtSendsKeysIn(QWidget& window) {
  if (QWidget* grabber = QWidget::keyboardGrabber()) return *grabber;
  if (QWidget* popup = QApplication::activePopupWidget()) return KeyTargetIn(*popup);
  return KeyTargetIn(window);
}

// A key held, typed before the one at `order`, goes now or is next in line.
bool KeysOnTheRoadBefore(std::uint64_t order) {
  return std::ranges::any_of(TheRoad().Holding().Held(), [&](const HeldInput& h) {
    const QueuedKey* key = h.Key();
    return key != nullptr && key->order < order && DecideOnTheRoad(*key, h.level).way != Way::kLater;
  });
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
      // Qt delivers the road a key only as a yield holds it (AYieldHolds, held_back).
      return {Way::kHeld, nullptr, moment.level, "work that yields"};
    case KeyMoment::At::kX:
      return DecideAtX(key, *moment.arrived, *moment.window);
  }
  return {Way::kLater};
}

}  // namespace tessel
