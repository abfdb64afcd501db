#pragma once
// Inside platform/ only: where each key the user types goes, decided in one place.
//
// A key goes by Qt's own key path (the X connection, the input method, the popup or
// window Qt sends it to) unless something needs it held:
//  - work is under way: a yield turns the loop, or the key before it has not done all
//    it does yet (what it posted has not run, a box it asked for may be coming);
//  - a box over its window has not had the keyboard yet, or its window has gone;
//  - the keymap changed after it was typed, and Qt reads with the new one;
//  - a key before it is held (keys keep the order they were typed in).
// A held key waits on the road, each in its place by the order typed, and goes back
// through the X server when it goes (the server sends the connection a copy of it), so
// Qt reads it as it reads any key: the input method takes it, and an open menu gets it.
// Only a key typed before a keymap change Qt has taken since is read by the platform,
// with the keymap of its moment, and sent into its widget. A wait ends at the event it
// waits for; a bound ends one only once the program has read what the X server sent
// by then, and never sends a key where it would not go typed one at a time: a key past
// it goes as Qt would send it, and the keys typed for a box that never takes the
// keyboard go nowhere, together.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/internal/going_round.h"
#include "platform/internal/held_list.h"
#include "platform/internal/work_levels.h"

class QEvent;
class QKeyEvent;
class QWidget;

namespace tessel {

// Any key is held on the road.
bool AnyKeyHeld();

// A key Qt delivers to the widget while a yield holds it for the work at `level`
// (AYieldHolds): the road holds it, in the place of the press its input method answers
// (PlaceOfQtInput).
void HoldKeyQtDelivers(QWidget& typedInto, const QKeyEvent& key, const LoopLevel& level);

// A key held waits to go now, or as soon as the one before it has: typed later, a key
// follows it.
bool KeysOnTheRoad();

// The place of the last key the road has met: what comes now comes after it.
std::uint64_t LastKeyMet();

// Where input Qt hands the program while work yields stands among the keys: an input
// method's answer (a key it hands on, text it commits or shows) in the place of the
// press it answers, anything else after the last key met. The value is that key's place.
std::uint64_t PlaceOfQtInput(const QEvent& event);
// Pointer input Qt hands the program while work yields, made of input the X stage left
// to Qt: the serial that input has among such input, so that it stands in that order
// with what the X stage holds. None for anything else.
std::optional<std::uint64_t> SerialOfQtInput(const QEvent& event);

// The answer to the key under way can ask for no box any more: work yields.
void KeyAnswerEnds();

// The platform is about to show a box and run its loop, the work outside it at
// `outside`. True when a key asked for it: a key press is under way (delivered, and the
// loop has not turned since it settled), and since it began no yield, other input or
// timer's tick has come. The keys typed after that key go to the box. Qt's own boxes
// are told apart the same way as they show.
bool BoxComing(const LoopLevel& outside);

// The box announced did not show after all.
void BoxNotComing();

// Qt delivers the key event: true when it is a key the road gave back that came round
// (taken off the road's list of keys given back as it is told).
bool DeliveredAsGivenBack(const QKeyEvent& key);

// A release of the key with this X key code is still on the road: held, given back and
// not come round (within the bound), or left to Qt and not delivered yet. Wherever it
// goes, it lets go of its key among the keys followed in its place.
bool ReleaseOnTheRoad(std::uint32_t code);

// The latest event of the key with this X key code still on the road (by the same rule)
// is a press: its X server time. Its release, if it came, went elsewhere.
std::optional<std::uint32_t> PressLastOnTheRoad(std::uint32_t code);

// A key press typed up to `place` has not settled: what came after it waits.
bool PressBeforeUnderWay(std::uint64_t place);

// How many waits a bound has ended so far (a key gone, or dropped, past its bound).
std::uint64_t WaitsEndedByTheBound();

// What work holds that is not a key takes its place in the road's one list, after the
// key at `afterKey` (held_input.h hands it on).
void HoldEvent(const LoopLevel& level, std::uint64_t afterKey, HeldEvent event);

// Forgets the events held for an object that is going.
void DropEventsHeldFor(const void* object);

// Raises, in its order, what was held by work that has ended, the keys among it where
// the road sends them; nothing while a yield is under way.
void RaiseHeldBack();

// Asks the loop to raise what is held once it is back on its own.
void PostRaise();

// Input other than a key, for the window, as the X stage meets it (`serial` in the
// order such input came): the work it waits for (what stands in the way of keys and
// other input alike, InTheWayAtX: a yield under way, a box no key asked for over the
// window that has not had the keyboard yet and the work that showed it; or input
// before it that is held or on its way back); none when it goes on to Qt now.
std::optional<LoopLevel> InputWaits(QWidget& window, std::uint64_t serial);

// Input other than a key given back through the X server to `window` as `sent`: the
// copy to send, marked as the road's own, on its way round with its place and serial;
// and, the event come round, those it keeps (GoingRound, going_round.h).
CoreEvent XInputGivenBack(const CoreEvent& sent, QWidget& window, std::uint64_t place, std::uint64_t serial);
std::optional<std::pair<std::uint64_t, std::uint64_t>> XInputCameRound(const CoreEvent& event);
// Input other than a key held may be given back now: few enough copies are on their way
// (GoingRound::kMostXInputOnItsWay). When not, the road asks again as copies come round
// (XInputCameRound), and at the bound should none come.
bool XInputMayGoBack();
// How many copies of input other than keys the road has given back in all.
std::uint64_t XInputCopiesGivenBack();
// Pointer input of the server's time `time` left to Qt in its place: what Qt makes of it,
// should a yield hold it, stands there (PlaceOfQtInput, SerialOfQtInput).
void XInputQtHas(std::uint32_t time, std::uint64_t place, std::uint64_t serial);

// The road's own filters take their places (input_filters).
void PlaceKeyRoad();

}  // namespace tessel
