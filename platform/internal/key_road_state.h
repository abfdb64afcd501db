#pragma once
// Inside platform/ only: what the key road knows, changed only by its named
// transitions (see key_road.h for the road itself).

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <xcb/xcb.h>
#include <QPointer>

#include "platform/internal/held_input.h"
#include "platform/internal/key_compose.h"
#include "platform/internal/work_levels.h"

class QKeyEvent;
class QObject;
class QTimer;
class QWidget;

namespace tessel {

using RoadClock = std::chrono::steady_clock;

// How long a key next in line waits at most for the key before it to settle, a box to
// take the keyboard, or a key given back to come round; then it goes as Qt sends it.
inline constexpr int kLongestKeyWaitMs = 2000;
inline constexpr RoadClock::duration kLongestKeyWait = std::chrono::milliseconds(kLongestKeyWaitMs);

// What the road does at the loop's next turn, asked for once however often meanwhile.
enum class NextTurn { kRoute, kSettle };

// The platform's reading of a key held at the X stage; a release's comes once the event
// after it has told whether it repeats.
struct KeyReading {
  std::shared_ptr<const QKeyEvent> event;
};

// A key held on the road.
struct QueuedKey {
  QPointer<QWidget> typedInto;
  // The window it was typed for, and the window that one belongs to, which takes the
  // keyboard when it goes: a key for a window gone goes there, or, that one gone too,
  // nowhere.
  QPointer<QWidget> window;
  QPointer<QWidget> windowsOwner;
  // Where it stands in the order keys were typed.
  std::uint64_t order = 0;
  // The X server's event, for a key held before Qt read it: it goes back that way.
  // Whole, as the connection handed it on: the sequence number xcb widened, after the
  // event's own bytes, tells the keymap of its moment.
  std::optional<xcb_generic_event_t> fromX;
  // What it reads as: for a key from the X server the platform's reading of it, for one
  // Qt delivered during a yield what Qt made of it.
  std::shared_ptr<KeyReading> reading;
  // Waiting next in line since then.
  std::optional<RoadClock::time_point> waitingSince;
  bool IsPress() const;
  const xcb_key_press_event_t& XEvent() const { return reinterpret_cast<const xcb_key_press_event_t&>(*fromX); }
};

// A modal box the program shows, or a popup (a menu, a list), from its showing until it
// hides.
struct OpenBox {
  QPointer<QWidget> widget;
  // The work outside it: what waits for that work waits for the box too.
  LoopLevel outside;
  // A key asked for it: the keys typed after that key are its own.
  bool led = false;
  // The first key of its own, in the order typed.
  std::uint64_t firstKey = 0;
  // It has had the keyboard: keys the X server sends the windows it blocks from then on
  // were typed knowing it was there.
  bool hadKeyboard = false;
  // Qt has made it the active window (which it may do before the X server's keyboard
  // has reached it).
  bool activated = false;
  // On the screen since then (first shown there).
  std::optional<RoadClock::time_point> exposedSince;
  // It did not take the keyboard within the bound of showing on the screen: the keys
  // typed for it up to this one go nowhere (up to the last typed before it took the
  // keyboard, once it has).
  std::optional<std::uint64_t> dropsUpTo;
};

// What is held that is not a key: an event Qt would have delivered to an object of the
// program's while work yields, or input the X server sent a window of the program's,
// which goes back the way it came.
struct HeldEvent {
  // What it is for: forgotten as that object goes. The user's input is for none.
  const void* object = nullptr;
  // Of a kind whose latest stands for those before it (a timer's tick for the timer's);
  // kKeptApart: kept apart, event by event (input).
  std::int64_t kind = kKeptApart;
  std::function<void()> raise;
  // Input from the X server: once its work has ended it waits, and what came after it
  // with it, until this says it may go (the key press before it has settled).
  std::function<bool()> ready;
  // Input from the X server: where it stands among such input after the same key.
  std::optional<std::uint64_t> xSerial;
};

// Something held on the road for the work under way at `level`: a key, or an event.
// Each stands in its place: a key by the order typed; an event after the key met last
// as it came (an input method's answer after the press it answers), after the keys
// typed up to then and the events that came before it there.
struct HeldInput {
  LoopLevel level;
  std::uint64_t place = 0;
  std::variant<QueuedKey, HeldEvent> what;
  QueuedKey* Key() { return std::get_if<QueuedKey>(&what); }
  const QueuedKey* Key() const { return std::get_if<QueuedKey>(&what); }
  HeldEvent* Event() { return std::get_if<HeldEvent>(&what); }
  const HeldEvent* Event() const { return std::get_if<HeldEvent>(&what); }
};

class KeyRoadState {
 public:
  KeyRoadState();
  ~KeyRoadState();
  KeyRoadState(const KeyRoadState&) = delete;
  KeyRoadState& operator=(const KeyRoadState&) = delete;

  // Each key the road meets takes the next place in the order typed.
  std::uint64_t NextKey() { return ++keysMet_; }
  // The place of the last key met: what comes now comes after it.
  std::uint64_t KeysMet() const { return keysMet_; }

  // Everything held, in one list in its order: a key takes its place after everything
  // held that was typed before it or with it (an input method's answer with the press
  // it answers), before the events that came after it.
  void Hold(const LoopLevel& level, QueuedKey key);
  // An event takes its place after the key at `afterKey` and everything held up to it;
  // one of a kind held already stands in for that one, and waits for the outermost work
  // either came in.
  void HoldEvent(LoopLevel level, std::uint64_t afterKey, HeldEvent event);
  const std::deque<HeldInput>& Held() const { return held_; }
  bool AnyKeyHeld() const;
  // What is held at `at` (an index into Held()) goes: it is no longer held.
  HeldInput Take(std::size_t at);
  // Forgets the events held for an object that is going.
  void DropEventsFor(const void* object);
  // The key held at `at` is next in line and waits, from `since` on: true when it
  // begins to wait now (a key that waits already keeps the time it began).
  bool MarkWaiting(std::size_t at, RoadClock::time_point since);

  // The bound ends a wait only once the program has read all the X server sent by
  // then: a wait past the bound is confirmed by a mark in the order of the X server's
  // events, sent after the bound had passed. `handled` marks have come round so far:
  // what waits since before the line returned has waited past the bound.
  RoadClock::time_point BoundLine(std::uint64_t handled);
  // A mark is to be asked for (none is asked, or the one asked has not come round
  // within the bound).
  bool MarkDue(RoadClock::time_point now) const;
  void MarkAsked(std::uint64_t mark, RoadClock::time_point at);
  // A wait has ended at the bound (a key gone or dropped, a press settled): counted
  // once as it ends.
  void WaitEndedByTheBound() { ++endedByTheBound_; }
  std::uint64_t WaitsEndedByTheBound() const { return endedByTheBound_; }

  // A key's code and the server's time it was typed at.
  using KeyAtTime = std::pair<std::uint32_t, std::uint64_t>;
  // Qt delivered a release: told an auto-repeat, its key and time; else none.
  void ReleaseDelivered(std::optional<KeyAtTime> toldARepeat) { releaseToldARepeat_ = toldARepeat; }
  // The last release Qt delivered was told an auto-repeat, and was this key's at this time.
  bool ReleaseToldARepeat(const KeyAtTime& key) const { return releaseToldARepeat_ == key; }

  // What the road does at the loop's next turn: asked for once until it comes.
  bool TurnAsked(NextTurn turn) const { return turn == NextTurn::kRoute ? routeAsked_ : settleAsked_; }
  // Asks for it: false when it was asked for already.
  bool AskForTurn(NextTurn turn);
  // The turn asked for has come.
  void TurnCame(NextTurn turn);

  // Wakes the road in `after` (unless it is woken already) with `tick`, the call it is
  // woken with (the first one asked for, for the state's life); its ticks are the
  // road's own.
  void WakeIn(std::chrono::milliseconds after, const std::function<void()>& tick);
  bool IsTheRoadsTimer(const QObject& object) const;

  // The program made a top-level window with the X id `id`, which belongs to the
  // windows `up` (the nearest first: for a popup the window it was opened from, then
  // the window that one belongs to, and so on): told while it lives, and again as that
  // changes. The X windows a window had before stay known.
  void WindowLives(std::uint32_t id, QWidget& window, std::vector<QPointer<QWidget>> up);
  // The window the window with the X id `id` belonged to as it lived: the nearest of
  // those still on the screen. None for a window the road never heard of, or one that
  // belonged to none left.
  QWidget* OwnerOfWindow(std::uint32_t id) const;

  // A key press goes on to Qt, or into its widget: it is under way until it settles.
  void PressGoes(std::uint64_t order);
  // Qt hands a key press (or its shortcut) to the program: its answer begins.
  void PressDelivered();
  // The press under way went to an input method that answers later (its server's reply
  // comes at a later turn of the loop): until Qt hands it on, or the input method shows
  // what it made of it, it has not reached the program.
  void PressToTheInputMethod() {
    inInputMethod_ = true;
    answeredByInputMethod_ = underWay_;
  }
  // The input method answers (hands a key on, commits or shows text): the answer takes
  // the place of the press it answers, the last one that went to it; the key met last
  // when none did.
  std::uint64_t InputMethodAnswers() {
    inInputMethod_ = false;
    return answeredByInputMethod_.value_or(keysMet_);
  }
  bool InputMethodHoldsThePress() const { return inInputMethod_; }
  // The answer to the press under way can ask for no box any more: a yield, other input
  // or a timer's tick came.
  void AnswerEnds() { mayLead_ = false; }
  // The press under way has done all it does.
  void Settle();
  bool KeyUnderWay() const { return underWaySince_.has_value(); }
  // Since when the press has been under way.
  std::optional<RoadClock::time_point> UnderWaySince() const { return underWaySince_; }
  // The press under way, in the order typed.
  std::uint64_t UnderWay() const { return underWay_; }
  bool MayLead() const { return mayLead_; }
  // The press under way is to settle at the loop's next turn; a press gone on or
  // delivered since it was asked for posts what it posts before that, and settles later.
  void SettlingAsked() { settlingAskedAt_ = presses_; }
  bool PressSinceSettlingAsked() const { return presses_ != settlingAskedAt_; }

  // A key given back through the X server: the event to send, marked as the road's own
  // (a copy number where Qt reads nothing) so that it is told from every other as it
  // comes round, another program's key alike to it included. On its way until then.
  xcb_key_press_event_t GivenBack(xcb_key_press_event_t sent, QueuedKey key);
  // The key given back that the event is, come round: it is no longer on its way. The
  // keys given back before it that have not come round were lost on the way.
  std::optional<QueuedKey> CameRound(const xcb_key_press_event_t& event);
  // The X stage leaves the key event to Qt: a key given back that came round, or not.
  void QtHas(const xcb_key_press_event_t& event, bool givenBack);
  // Qt delivers a key event: true when it is a key given back that came round. Qt
  // delivers the keys it has in the order it read them, so of those alike (by key code,
  // time and kind) it is the first still to be delivered, which is then taken off.
  bool DeliveredAsGivenBack(std::uint32_t scanCode, std::uint32_t time, bool press);
  // Keys given back are on their way (those typed up to `upTo`, by default all); one
  // given back before `lostBefore` that has not come round (its window went before the
  // server sent it) is lost, and holds nothing up.
  bool KeysGoingRound(RoadClock::time_point lostBefore, std::uint64_t upTo = UINT64_MAX) const;
  // The press under way, or a key typed before it, is still going round.
  bool PressGoingRound(RoadClock::time_point lostBefore) const { return KeysGoingRound(lostBefore, underWay_); }

  // Input other than a key given back through the X server to `window` as `sent` (a
  // core event), on its way round: it keeps its place (`place`, after that key, and
  // `serial`, among such input) until it comes round.
  using CoreEvent = std::array<char, 32>;
  void XInputGivenBack(const CoreEvent& sent, QWidget& window, std::uint64_t place, std::uint64_t serial);
  // The input given back that the event is (alike to it but for the sent flag and the
  // sequence number), come round: its place and serial.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> XInputCameRound(const CoreEvent& event);
  // Input held (its work ended) or on its way round stands as `before` asks of its place
  // and serial. Input given back that never comes round (its window went, or past the
  // bound) holds nothing up.
  bool XInputBefore(const std::function<bool(std::uint64_t place, std::uint64_t serial)>& before);

  // The platform is about to show a box: true when the press under way asked for it.
  bool BoxAnnounced(const LoopLevel& outside);
  void BoxNotComing() { coming_.reset(); }
  void BoxShown(QWidget& box, const LoopLevel& now);
  // A menu or list shows: like a box, the press under way asked for it or not (it may
  // run a loop of its own, a menu opened by a button does), and takes the keys after it.
  void PopupShown(QWidget& popup, const LoopLevel& now);
  // A box a key led to hidden, once on the screen, before Qt ever made it active: the
  // keys typed for it up to now go nowhere. One that never showed on the screen leaves
  // them to the window.
  void BoxHidden(const QWidget& box);
  void BoxHadKeyboard(const QWidget& box);
  void BoxActivated(const QWidget& box);
  // The box is on the screen.
  void BoxExposed(const QWidget& box);
  // It never took the keyboard: the keys typed for it are dropped until it does.
  void BoxDropsKeys(const QWidget& box);
  // The key was typed for a box that went before it ever took a key.
  bool TypedForABoxGone(std::uint64_t order) const;
  bool AnyBox() const { return !boxes_.empty(); }
  const OpenBox* BoxOf(const QWidget& box) const;
  // The boxes open, the innermost last.
  const std::vector<OpenBox>& Boxes() const { return boxes_; }

  // Dead keys composed as the keys the platform reads go into a widget that takes input
  // methods.
  KeyCompose& Compose();
  bool Composing() const { return compose_ && compose_->Composing(); }

 private:
  OpenBox* Find(const QWidget& box);
  // Input given back that never comes round (its window went, or past the bound).
  void ForgetXInputLost();
  // The box or popup shown, kept from now on, led if the press under way may lead.
  OpenBox& Shown(QWidget& box, const LoopLevel& outside, bool led);

  std::uint64_t keysMet_ = 0;
  std::optional<RoadClock::time_point> underWaySince_;
  // The press under way, in the order typed.
  std::uint64_t underWay_ = 0;
  bool mayLead_ = false;
  bool inInputMethod_ = false;
  std::uint64_t presses_ = 0;
  std::uint64_t settlingAskedAt_ = 0;
  struct GoingRound {
    xcb_key_press_event_t sent;
    QueuedKey key;
    RoadClock::time_point at;
  };
  std::deque<GoingRound> goingRound_;
  std::uint32_t copies_ = 0;
  // The keys the X stage left to Qt that Qt has not delivered yet, in the order read.
  struct WithQt {
    std::uint8_t code;
    std::uint32_t time;
    bool press;
    bool givenBack;
    RoadClock::time_point at;
  };
  std::deque<WithQt> withQt_;
  struct Coming {
    LoopLevel outside;
    bool led = false;
  };
  std::optional<Coming> coming_;
  std::vector<OpenBox> boxes_;
  std::optional<KeyCompose> compose_;
  std::optional<std::uint64_t> answeredByInputMethod_;
  std::deque<HeldInput> held_;
  struct XInputGoingRound {
    CoreEvent sent;
    QPointer<QWidget> window;
    std::uint64_t place;
    std::uint64_t serial;
    RoadClock::time_point at;
  };
  std::deque<XInputGoingRound> xInputGoingRound_;
  // The mark asked for, and when.
  std::optional<std::pair<std::uint64_t, RoadClock::time_point>> markAsked_;
  // When the last mark that has come round was sent.
  RoadClock::time_point markConfirmed_{};
  std::uint64_t endedByTheBound_ = 0;
  std::optional<KeyAtTime> releaseToldARepeat_;
  bool routeAsked_ = false;
  bool settleAsked_ = false;
  std::unique_ptr<QTimer> timer_;
  struct WindowMade {
    std::uint32_t id;
    QPointer<QWidget> window;
    std::vector<QPointer<QWidget>> up;
  };
  std::deque<WindowMade> windows_;
  // The keys typed for boxes that went before they took any, first to last.
  struct Range {
    std::uint64_t first;
    std::uint64_t last;
  };
  std::deque<Range> typedForBoxesGone_;
};

// The road's state, for the program's life.
KeyRoadState& TheRoad();

}  // namespace tessel
