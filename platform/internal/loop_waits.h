#pragma once
// Inside platform/ only: work done whenever the run loop has nothing left to do.

namespace tessel {

// From now on runs `action` each time the application's run loop is about to wait
// for events, once for each action however often it is asked.
void EachTimeTheLoopWaits(void (*action)());

}  // namespace tessel
