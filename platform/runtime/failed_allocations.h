#pragma once
// Allocations that failed, as the C library's allocator answered them: the program's
// own (operator new asks it too) and those of Qt and the libraries under it, which do
// not all check what they get. So the program can tell a crash that followed a failed
// allocation (a library that went on with the null pointer it was given) from any
// other, and a start can end at the failure itself rather than wait on what a library
// lost for want of it.

namespace tessel {

// True when an allocation has failed since the program last answered one: a command
// refused for want of memory (RefusingWantOfMemory) answers every failure before it.
// Read allocating nothing, from a signal's handler too.
bool AllocationFailedUnanswered();

// The failures so far have been answered.
void FailedAllocationsAnswered();

// False where a sanitizer's allocator stands in front of the C library's: no failure
// is seen there.
bool FailedAllocationsSeen();

// Called at each failed allocation, on the thread that asked, inside the allocator:
// it may only end the process or return. Empty (nullptr) for none.
void OnFailedAllocation(void (*told)());

}  // namespace tessel
