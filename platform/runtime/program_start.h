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
// reserves address space of its own), and the room the end's writing needs is set
// aside (changes_kept_at_the_end.h). From here until the program is up, want of
// memory ends it (EndIfStartingShortOfMemory), and so do an allocation of any
// library's that fails, a thread of Qt's that could not start and Qt's X connection
// broken for want of memory; time alone never does. At any time, a failed allocation
// that reaches std::terminate and the X connection broken for want of memory end the
// program as EndShortOfMemory does, and a crash after a failed allocation nothing
// answered (failed_allocations.h) ends it saying memory ran short, at once; any other
// crash is a crash.
void GuardTheStart();

// The first document window has been shown: want of memory is reported from here on.
void MarkTheProgramUp();

// Writes the open pictures with changes where the user will find them (see
// changes_kept_at_the_end.h), then that memory ran short and where they are on the
// error output, and ends the process at once with a failure status, running no
// destructor.
[[noreturn]] void EndShortOfMemory();

// Ends the program as EndShortOfMemory does while a guarded start is going on; does
// nothing otherwise.
void EndIfStartingShortOfMemory();

}  // namespace tessel
