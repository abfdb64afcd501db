#pragma once
// Allocations that failed, as the allocator answered them: the program's own and those
// of Qt and the libraries under it, which do not all check what they get. So the
// program can tell a crash that followed a failed allocation (a library that went on
// with the null pointer it was given) from any other, and a start can end at the
// failure itself rather than wait on what a library lost for want of it. Whatever
// allocator stands in front of the C library's (one a user or a profiler preloads)
// makes and lets go of every block, as it would without the program.

namespace tessel {

// True when an allocation on this thread has failed since the thread last answered
// one. Each thread counts its own: a crash follows from a failure on its own thread,
// where a library went on with the null it was given, not from one another thread
// answered. A command refused for want of memory (RefusingWantOfMemory) answers every
// failure before it on the thread that refuses; the run loop, as it is about to wait,
// answers the main thread's, since every failure there before that was answered where
// it happened (a null handled) or its work refused. A thread with no loop of its own (a
// painting thread of Qt's) keeps its failures until it refuses work. Read allocating
// nothing, from a signal's handler too.
bool AllocationFailedUnanswered();

// This thread's failures so far have been answered; other threads' stay as they are.
void FailedAllocationsAnswered();

// False where a sanitizer's allocator stands in front of the C library's: no failure
// is seen there.
bool FailedAllocationsSeen();

// Called at each failed allocation, on the thread that asked, inside the allocator:
// it may only end the process or return. Empty (nullptr) for none.
void OnFailedAllocation(void (*told)());

// From now on a `new` that fails is counted too where the allocator in front has
// operators of its own, which never ask the C library's names: the new handler counts
// it, then fails the allocation as there would be no handler. Only where no other
// handler was set.
void CountFailuresOfNew();

}  // namespace tessel
