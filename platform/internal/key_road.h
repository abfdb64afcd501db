#pragma once
// Inside platform/ only: where each key the user types goes, decided in one place.
//
// Keys typed ahead do what they would do typed one at a time, each once the one before
// has done all it does: the box a key opened is in front with its focus set, the box a
// key closed is gone, the box an answer led to has the keyboard. The road, from the X
// event to the widget:
//  1. The X stage (a native filter): a key the X server sends a window of the program's
//     is left to Qt only while the road is clear (no key under way, none waiting, no
//     yield, no box about to take it, typed with the keymap Qt reads with), so Qt never
//     holds more than one. Any other is read by the platform (XKeyReader, with the
//     keymap of its moment) and queued.
//  2. The Qt stage: a key Qt delivers while work yields is queued (held_back's filter).
//  3. The queue (held_back): the keys in the order typed, among the other input held,
//     each with the widget it was typed into, the work it waits for, and the box a key
//     before it led to.
//  4. The route (RouteKey): the first key of the queue goes where the keyboard would be
//     by now, once the key before it has settled and a box it goes to has the keyboard
//     and its focus; dead keys compose as it goes into a widget that takes input
//     methods.

#include <memory>

#include <QPointer>

#include "platform/internal/held_back.h"

class QKeyEvent;
class QWidget;

namespace tessel {

// A key waiting on the road.
struct QueuedKey {
  QPointer<QWidget> typedInto;
  std::shared_ptr<const QKeyEvent> key;
  // The box a key before it led to, which takes it; none for the window it was typed
  // into, or whatever has the keyboard once that window has gone.
  QPointer<QWidget> box;
};

enum class KeyGoes {
  // Its work, or a box that no key led to, is still under way: later input may go.
  kLater,
  // Next in line: nothing after it goes until it has.
  kWait,
  kNow,
};

// Where the key queued at `level` goes now (it may let a box that has gone go).
KeyGoes RouteKey(QueuedKey& key, const LoopLevel& level);

// Delivers the key where the road sends it now (RouteKey said kNow).
void DeliverQueuedKey(const QueuedKey& key);

// The answer to the key under way can ask for no box any more: work yields.
void KeyAnswerEnds();

// The platform is about to show a box and run its loop, the work outside it at
// `outside`. True when a key asked for it: a key press is under way (delivered, and the
// loop has not turned since it settled), and since it began no yield, other input or
// timer's tick has come. The keys after that key go to the box. Qt's own boxes are told
// apart the same way as they show.
bool BoxComing(const LoopLevel& outside);

// The box announced did not show after all.
void BoxNotComing();

// The road's own filters take their places (input_filters).
void PlaceKeyRoad();

}  // namespace tessel
