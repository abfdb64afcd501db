#pragma once
// The program's start short of memory. Until its first document window is shown, a
// failed allocation leaves nothing a box could be shown over: Qt's own threads may not
// have started, and an allocation that failed inside Qt may have left its locks held.
// So a start guarded here ends at the first failed allocation, with one line on the
// error output and a failure status, and runs no destructor that could wait on what
// the failure left behind. Only the program's own start is guarded: tests that make an
// application object and report want of memory are not ended by it.

namespace tessel {

// Called first in main, before any thread: the allocator keeps few arenas (each
// reserves address space of its own). From here until the program is up, want of
// memory ends it (EndIfStartingShortOfMemory), and so do a thread of Qt's that could
// not start, Qt's X connection broken for want of memory and, under a cap on the
// address space, a start that has stayed at the cap a while without coming up. At any
// time, a failed allocation that reaches std::terminate, the X connection broken for
// want of memory and, under a cap, a crash at the cap end the program as
// EndShortOfMemory does.
void GuardTheStart();

// The first document window has been shown: want of memory is reported from here on.
void MarkTheProgramUp();

// Writes that memory ran short on the error output, allocating nothing, and ends the
// process at once with a failure status.
[[noreturn]] void EndShortOfMemory();

// Ends the program as EndShortOfMemory does while a guarded start is going on; does
// nothing otherwise.
void EndIfStartingShortOfMemory();

// Ends the program as EndShortOfMemory does while a guarded start under a cap has all
// but reached it; does nothing otherwise. Asked before threads are started: a thread
// whose first allocations fail (glib's, as Qt's threads make their event dispatcher)
// overflows its stack reporting it, where nothing can catch it.
void EndIfStartingAtTheCap();

}  // namespace tessel
