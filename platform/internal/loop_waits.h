#pragma once
// Inside platform/ only: work done whenever the run loop has nothing left to do.

namespace tessel {

// What is done each time the run loop is about to wait, in this order: the loop's
// own bookkeeping first (no step before it may have turned the loop), then the reserve
// of memory is given up or taken again (memory_reserve.h), before any step after it
// allocates, then the key under way settles once what it posted has run, then what
// ended work held is raised, then the screens catch up with the program's drawing,
// then the window system is given what they show; last, every allocation that failed
// on the loop's own thread before the wait counts as answered (failed_allocations.h),
// as it was where it happened or its work was refused.
enum class LoopWaitStep {
  kTurnBegins,
  kMindTheReserve,
  kSettleKey,
  kRaiseHeldBack,
  kCatchUpScreens,
  kKeepLastFrames,
  kFailuresAnswered,
  kCount
};

// From now on runs `action` as the given step each time the application's run loop is
// about to wait for events; one action per step, the latest.
void EachTimeTheLoopWaits(LoopWaitStep step, void (*action)());

}  // namespace tessel
