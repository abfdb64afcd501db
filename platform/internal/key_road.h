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
// A held key waits in held_back's queue and goes back through the X server when it goes
// (the server sends the connection a copy of it), so Qt reads it as it reads any key:
// the input method takes it, and an open menu gets it. Only a key typed before a keymap
// change Qt has taken since is read by the platform, with the keymap of its moment, and
// sent into its widget. A key that has waited past a bound goes as Qt would send it then.

#include "platform/internal/held_back.h"
#include "platform/internal/key_road_state.h"

class QKeyEvent;
class QWidget;

namespace tessel {

enum class KeyGoes {
  // Its work, or a box that no key led to, is still under way: later input may go.
  kLater,
  // Next in line: nothing after it goes until it has.
  kWait,
  kNow,
};

// Where the key queued at `level` goes now; asks, changes nothing.
KeyGoes RouteKey(const QueuedKey& key, const LoopLevel& level);

// How long a key next in line waits at most for the key before it to settle, a box to
// take the keyboard, or a key given back to come round; then it goes as Qt sends it.
inline constexpr int kLongestKeyWaitMs = 2000;

// The key is next in line and waits (RouteKey said kWait): from now on it waits no
// longer than kLongestKeyWaitMs.
void KeyWaits(QueuedKey& key);

// Sends the key queued at `level` on where the road sends it now (RouteKey said kNow).
void DeliverQueuedKey(const QueuedKey& key, const LoopLevel& level);

// The keys given back as the queue was gone through go to the X server together.
void KeysGivenBackGo();

// A key typed into the widget while work yields, as Qt delivered it, takes its place in
// the order typed.
QueuedKey KeyQtDelivered(QWidget& typedInto, const QKeyEvent& key);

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

// The road's own filters take their places (input_filters).
void PlaceKeyRoad();

}  // namespace tessel
