#pragma once
// Inside the key road only: how the road acts on what it decides and keeps its hold on
// the run loop (key_road.cpp), for the filters that meet the keys as they come
// (key_road_filters.cpp). The filters call these; nothing here calls the filters.

#include <memory>

#include "platform/internal/held_list.h"
#include "platform/internal/key_decision.h"

namespace tessel {

class XKeyReader;

// Acts on the decision for a key that has gone nowhere yet (the X stage's key, Qt's or
// the road's): held, gone or dropped. Qt's, it goes on as it is; next in line, it waits
// where it is held.
void ActOn(QueuedKey key, const KeyDecision& decided);

// Routes the keys waiting at the loop's next turn.
void RouteAtNextTurn();

// The road's hold on the run loop: the key settles as the loop waits, and a box's keys
// go once it has the keyboard. Made once the loop's dispatcher is there, on first use.
void HookTheLoop();

// The platform's reader of the keys the X stage holds, made by the stage for its X
// connection: the road finishes reading the releases that wait in it as it acts.
std::unique_ptr<XKeyReader>& HeldKeysReader();

}  // namespace tessel
