#pragma once
// Inside platform/ only: what the key road knows, changed only by its named
// transitions (see key_road.h for the road itself). It holds three parts, each with its
// own rule of what it keeps and for how long: what is held (held_list.h), what is on
// its way round through the X server (going_round.h), and the boxes open and windows
// made (open_boxes.h); and itself follows the press under way, the bound's marks and
// the loop's turns asked for.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QPointer>

#include "platform/internal/going_round.h"
#include "platform/internal/held_list.h"
#include "platform/internal/key_compose.h"
#include "platform/internal/open_boxes.h"
#include "platform/internal/work_levels.h"

class QObject;
class QTimer;
class QWidget;

namespace tessel {

// What the road does at the loop's next turn, asked for once however often meanwhile.
enum class NextTurn { kRoute, kSettle };

class KeyRoadState {
 public:
  KeyRoadState();
  ~KeyRoadState();
  KeyRoadState(const KeyRoadState&) = delete;
  KeyRoadState& operator=(const KeyRoadState&) = delete;

  // What is held, in one list in its order.
  HeldList& Holding() { return held_; }
  const HeldList& Holding() const { return held_; }
  // What is on its way round through the X server.
  GoingRound& OnTheWay() { return goingRound_; }
  const GoingRound& OnTheWay() const { return goingRound_; }
  // The boxes open and the windows made.
  OpenBoxes& Windows() { return boxes_; }
  const OpenBoxes& Windows() const { return boxes_; }

  // Each key the road meets takes the next place in the order typed.
  std::uint64_t NextKey() { return ++keysMet_; }
  // The place of the last key met: what comes now comes after it.
  std::uint64_t KeysMet() const { return keysMet_; }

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
  // The press under way, or a key typed before it, is still going round.
  bool PressGoingRound(RoadClock::time_point lostBefore) const {
    return goingRound_.KeysGoingRound(lostBefore, underWay_);
  }

  // Input held (its work ended) or on its way round stands as `before` asks of its place
  // and serial. Input given back that never comes round (its window went, or past the
  // bound) holds nothing up.
  bool XInputBefore(const std::function<bool(std::uint64_t place, std::uint64_t serial)>& before);

  // The platform is about to show a box: true when the press under way asked for it.
  bool BoxAnnounced(const LoopLevel& outside);
  void BoxShown(QWidget& box, const LoopLevel& now);
  // A menu or list shows: like a box, the press under way asked for it or not (it may
  // run a loop of its own, a menu opened by a button does), and takes the keys after it.
  void PopupShown(QWidget& popup, const LoopLevel& now);
  // A box a key led to hidden, once on the screen, before Qt ever made it active: the
  // keys typed for it up to now go nowhere. One that never showed on the screen leaves
  // them to the window.
  void BoxHidden(const QWidget& box);
  void BoxActivated(const QWidget& box);

  // Dead keys composed as the keys the platform reads go into a widget that takes input
  // methods.
  KeyCompose& Compose();
  bool Composing() const { return compose_ && compose_->Composing(); }

 private:
  HeldList held_;
  GoingRound goingRound_;
  OpenBoxes boxes_;
  std::uint64_t keysMet_ = 0;
  std::optional<RoadClock::time_point> underWaySince_;
  // The press under way, in the order typed.
  std::uint64_t underWay_ = 0;
  bool mayLead_ = false;
  bool inInputMethod_ = false;
  std::uint64_t presses_ = 0;
  std::uint64_t settlingAskedAt_ = 0;
  std::optional<KeyCompose> compose_;
  std::optional<std::uint64_t> answeredByInputMethod_;
  // The mark asked for, and when.
  std::optional<std::pair<std::uint64_t, RoadClock::time_point>> markAsked_;
  // When the last mark that has come round was sent.
  RoadClock::time_point markConfirmed_{};
  std::uint64_t endedByTheBound_ = 0;
  std::optional<KeyAtTime> releaseToldARepeat_;
  bool routeAsked_ = false;
  bool settleAsked_ = false;
  std::unique_ptr<QTimer> timer_;
};

// The road's state, for the program's life.
KeyRoadState& TheRoad();

}  // namespace tessel
