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

#include "platform/internal/key_road_state.h"
#include "platform/internal/work_levels.h"

class QEvent;
class QKeyEvent;
class QWidget;

namespace tessel {

// What became of a key held (GoOnWithTheKeyHeldAt).
enum class KeyWent {
  // It waits for work still under way: what is held after it may go.
  kLater,
  // It waits next in line: nothing held after it goes.
  kWaits,
  // It went (or went nowhere): it is no longer held.
  kWent,
};

// The key held at `at` (an index into the road's list, KeyRoadState::Held) goes where
// the road decides it goes now, or is marked waiting next in line, or waits for later.
KeyWent GoOnWithTheKeyHeldAt(std::size_t at);

// Any key is held on the road.
bool AnyKeyHeld();

// A key Qt delivers to the widget: true when the road holds it (while work yields), in
// the place of the press its input method answers (PlaceOfQtInput).
bool HoldKeyQtDelivers(QWidget& typedInto, const QKeyEvent& key);

// A key held waits to go now, or as soon as the one before it has: typed later, a key
// follows it.
bool KeysOnTheRoad();

// The place of the last key the road has met: what comes now comes after it.
std::uint64_t LastKeyMet();

// Where input Qt hands the program while work yields stands among the keys: an input
// method's answer (a key it hands on, text it commits or shows) in the place of the
// press it answers, anything else after the last key met. The value is that key's place.
std::uint64_t PlaceOfQtInput(const QEvent& event);

// The keys given back as the queue was gone through go to the X server together.
void KeysGivenBackGo();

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

// Input other than a key, for the window, as the X stage meets it (`serial` in the
// order such input came): the work it waits for (a yield under way, a
// box no key asked for over the window that has not had the keyboard yet and the work
// that showed it, or input before it that is held or on its way back); none when it
// goes on to Qt now.
std::optional<LoopLevel> InputWaits(QWidget& window, std::uint64_t serial);

// A key press typed up to `place` has not settled: what came after it waits.
bool PressBeforeUnderWay(std::uint64_t place);

// How many waits a bound has ended so far (a key gone, or dropped, past its bound).
std::uint64_t WaitsEndedByTheBound();

// The road's own filters take their places (input_filters).
void PlaceKeyRoad();

}  // namespace tessel
