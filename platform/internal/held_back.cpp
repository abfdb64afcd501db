#include "platform/internal/held_back.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/key_road.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/program_objects.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_input_held.h"
#include "platform/internal/x_keyboard.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {
namespace {

struct Held {
  const void* object;
  std::int64_t key;
  // Where the loop was when it came: the work under way then ends by the time the loop
  // is back there.
  LoopLevel level;
  std::function<void()> raise;
  // Its place among the keys the road holds: after the key met last as it came (an
  // input method's answer after the press it answers).
  std::uint64_t afterKey = 0;
  // The user's input from the X server waits, once its work has ended, until this says
  // it may go (the key press before it has settled); none for anything else.
  std::function<bool()> ready;
};

// An event of a key no other shares: kept apart, never replaced by a later one.
constexpr std::int64_t kKeptApart = -1;

struct HeldBackState {
  int yieldDepth = 0;
  int programLoops = 0;
  // Where each raising under way began, the innermost last.
  std::vector<LoopLevel> raisingAt;
  bool raisePosted = false;
  std::vector<Held> events;
};

HeldBackState& State() {
  static Immortal<HeldBackState> state;
  return *state;
}

// Counts one more for as long as it lives, however the scope is left: an exception
// thrown through a yield leaves no yield under way behind it.
class Counted {
 public:
  explicit Counted(int& count) : count_(count) { ++count_; }
  ~Counted() { --count_; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 private:
  int& count_;
};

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

LoopLevel Now() { return LoopLevelNow(); }

// A loop has begun inside the one at `than` (a box, a modal window).
bool Deeper(const LoopLevel& now, const LoopLevel& than) {
  return now.forTheProgram > than.forTheProgram || now.qt > than.qt;
}

// Asks the loop to raise what is held once it is back on its own: the call comes at
// the loop's next turn (a later yield passes it on to the one after).
void PostRaise() {
  HeldBackState& state = State();
  if (state.raisePosted || (state.events.empty() && !AnyKeyHeld())) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    State().raisePosted = false;
    RaiseHeldBack();
  });
  // Only once posted: a post refused for want of memory leaves it to be asked again.
  state.raisePosted = true;
}

// The events through which the window system, a timer or the user reach a window,
// a control or a timer of the program's, and our own kinds. The screen's events
// (paints, exposures, layout, polish) and Qt's own bookkeeping go through.
bool ReachesTheProgram(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Timer:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
      return true;
    default:
      return event.isInputEvent() || (event.type() >= QEvent::User && event.type() <= QEvent::MaxUser);
  }
}

// What the user did: kept whole, event by event, and raised as the user's own. An
// input method hands on what keys typed before the work make (text it commits) while
// the work yields, when its server answers.
bool IsInput(const QEvent& event) {
  return event.isInputEvent() || event.type() == QEvent::Enter || event.type() == QEvent::Leave ||
         event.type() == QEvent::Shortcut || event.type() == QEvent::InputMethod;
}

// Input is kept event by event; of anything else the latest of a kind stands for
// those before it (a timer's tick for the timer's).
std::int64_t KeyOf(const QEvent& event) {
  if (IsInput(event)) return kKeptApart;
  const int timer = event.type() == QEvent::Timer ? static_cast<const QTimerEvent&>(event).timerId() : 0;
  return (std::int64_t(event.type()) << 32) | std::uint32_t(timer);
}

// Raises a held event on its object as the loop would have, unless the object went.
// It goes straight to the object: the watches over the whole application saw it, or
// what stood for it, as it came. A close is asked again, so that the window goes
// when the program lets it.
std::function<void()> RaiseLater(QObject& receiver, const QEvent& event) {
  QPointer<QObject> to(&receiver);
  if (event.type() == QEvent::Close)
    return [to] {
      if (auto* widget = qobject_cast<QWidget*>(to.data())) widget->close();
    };
  std::shared_ptr<QEvent> copy(event.clone());
  if (IsInput(event))
    // Sent as a program sends input it plays back: what its target leaves goes on to
    // the widgets that hold it, as it would have when it came.
    return [to, copy] {
      if (!to) return;
      const RaisingHeldInput late;
      copy->setAccepted(true);
      QCoreApplication::sendEvent(to.data(), copy.get());
    };
  return [to, copy] {
    if (!to) return;
    copy->setAccepted(true);
    to->event(copy.get());
  };
}

bool IsKey(const QEvent& event) { return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease; }

// Holds `raise` for the work under way at `level`, in its place after the key `afterKey`.
void HoldBackAt(LoopLevel level, const void* object, std::int64_t key, std::function<void()> raise,
                std::uint64_t afterKey, std::function<bool()> ready = {}) {
  std::vector<Held>& events = State().events;
  if (key != kKeptApart) {
    const auto same = std::ranges::find_if(events, [&](const Held& h) { return h.object == object && h.key == key; });
    if (same != events.end()) {
      // It waits for the outermost work either came in.
      level.forTheProgram = std::min(level.forTheProgram, same->level.forTheProgram);
      level.qt = std::min(level.qt, same->level.qt);
      events.erase(same);
    }
  }
  // In the order it came, but for an input method's answer, which goes in the place of
  // the press it answers.
  const auto later = std::ranges::find_if(events, [&](const Held& h) { return h.afterKey > afterKey; });
  events.insert(later, {object, key, level, std::move(raise), afterKey, std::move(ready)});
}

class HoldingFilter : public QObject {
 public:
  static void Install() {
    // What was held is raised as the loop goes idle, before it waits (hooked once the
    // loop's dispatcher is there).
    EachTimeTheLoopWaits(LoopWaitStep::kRaiseHeldBack, RaiseHeldBack);
    static QPointer<QCoreApplication> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || installed == app) return;
    static HoldingFilter filter;
    PlaceAppFilter(AppFilter::kHeldBack, filter);
    // Input the window system brings comes after what work that has ended held.
    RunBeforeEachInput([] { RaiseHeldBack(); });
    PlaceKeyRoad();
    PlaceXInputHold();
    // The keymap in force now is known before any key typed from now on is read.
    if (xcb_connection_t* connection = XConnection()) FollowXKeyboard(connection);
    installed = app;
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!Yielding() || !ReachesTheProgram(*event) || !IsTheProgramsOwn(*receiver)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      // Taken, so that no shortcut acts now: the key press that follows is held, and
      // goes to the shortcuts as it is raised.
      event->accept();
      return true;
    }
    // A key is the road's to decide (it holds what Qt delivers during a yield).
    if (!IsKey(*event) || !receiver->isWidgetType() ||
        !HoldKeyQtDelivers(*static_cast<QWidget*>(receiver), static_cast<const QKeyEvent&>(*event)))
      HoldBackAt(Now(), receiver, KeyOf(*event), RaiseLater(*receiver, *event), PlaceOfQtInput(*event));
    // Input held where it came goes no further (to the widgets that hold its target):
    // it goes on from there as it is raised.
    event->setAccepted(IsInput(*event));
    return true;
  }
};

}  // namespace

LoopLevel LoopLevelNow() { return {State().programLoops, QThread::currentThread()->loopLevel()}; }

// Work done outside every Qt loop (a test's, or before the program runs its loop) is
// told apart from loops it runs only by the loops the platform runs.
bool WorkEnded(const LoopLevel& held, const LoopLevel& now) {
  if (now.forTheProgram > held.forTheProgram) return false;
  return held.qt == 0 || now.qt <= held.qt;
}

bool Yielding() { return State().yieldDepth > 0; }

void HoldBack(const void* object, std::int64_t key, std::function<void()> raise) {
  HoldBackAt(Now(), object, key, std::move(raise), LastKeyMet());
}

// Held for no object: nothing drops it but its raising.
constexpr char kTheUsersInput = 0;

void HoldInputInItsPlace(const LoopLevel& level, std::uint64_t afterKey, std::function<void()> raise,
                         std::function<bool()> ready) {
  HoldBackAt(level, &kTheUsersInput, kKeptApart, std::move(raise), afterKey, std::move(ready));
  PostRaise();
}

void DropHeldBack(const void* object) {
  std::erase_if(State().events, [object](const Held& h) { return h.object == object; });
}

void RaiseHeldBack() {
  HeldBackState& state = State();
  if (state.yieldDepth > 0) return;
  // A raising under way goes on with what comes next; a box that one of its handlers
  // shows raises, in its own loop, what the work inside it holds.
  const LoopLevel here = Now();
  if (!state.raisingAt.empty() && !Deeper(here, state.raisingAt.back())) return;
  const Pushed raising(state.raisingAt, here);
  // One at a time from the front, the keys the road holds among the rest in their
  // places: a handler may let objects go (dropping their events), yield (holding back
  // new ones after), or run a loop of its own.
  while (state.yieldDepth == 0) {
    // The first event whose work has ended; the keys typed up to its place go before it.
    const LoopLevel now = Now();
    const auto event = std::ranges::find_if(state.events, [&](const Held& h) { return WorkEnded(h.level, now); });
    const KeyWent key = SendOnTheNextKey(event != state.events.end() ? event->afterKey : UINT64_MAX);
    if (key == KeyWent::kWent) continue;
    if (key == KeyWent::kWaits || event == state.events.end()) break;
    // The user's input waits in its place, and what came after it with it.
    if (event->ready && !event->ready()) break;
    const std::function<void()> raise = std::move(event->raise);
    state.events.erase(event);
    raise();
  }
  KeysGivenBackGo();
}

void TurnLoopHoldingBack() {
  HoldingFilter::Install();
  KeyAnswerEnds();
  {
    const Counted yielding(State().yieldDepth);
    // On X the platform's own stage takes the user's input off Qt's path as the server
    // sends it, in its order among everything else: Qt is asked to set none aside, which
    // it would do while handing on the events that are not input (a focus change, a
    // mark) ahead of it. Elsewhere Qt sets it aside, and reads it again after the work.
    QCoreApplication::processEvents(XConnection() != nullptr ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
  }
  PostRaise();
}

LoopForTheProgram::LoopForTheProgram() {
  // It may hold what is typed before the box has the keyboard, with no yield before it.
  HoldingFilter::Install();
  // Told now whether a key asked for it: the keys typed after that key are the box's.
  BoxComing(Now());
  ++State().programLoops;
}

LoopForTheProgram::~LoopForTheProgram() {
  --State().programLoops;
  BoxNotComing();
}

}  // namespace tessel
