#pragma once
// The program's start short of memory. Until its first document window is shown, a
// failed allocation leaves nothing a box could be shown over: Qt's own threads may not
// have started, and an allocation that failed inside Qt may have left its locks held.
// So a start guarded here ends at the first failed allocation, with one line on the
// error output and a failure status (program_end.h says how each end is made). Only
// the program's own start is guarded: tests that make an application object and
// report want of memory are not ended by it.

namespace tessel {

// Called first in main, before any thread: the allocator keeps few arenas (each
// reserves address space of its own), and the room the end's writing needs is set
// aside (program_end.h). From here until the program is up, want of memory ends it
// (EndIfStartingShortOfMemory), and so do an allocation of any library's that fails,
// a thread of Qt's that could not start and Qt's X connection broken for want of
// memory; time alone never does. At any time, a failed allocation that reaches
// std::terminate, any exception that unwinds through a loop Qt runs itself and the X
// connection broken for want of memory end the program as EndShortOfMemory does, the X
// connection broken otherwise as EndForTheLostDisplay does (program_loops.h), and a
// crash on a thread whose own failed allocation nothing answered ends it saying memory
// ran short, at once; any other crash is a crash. What Qt says of these reaches the
// program whatever the user's logging rules hide: the rules still decide what is shown.
void GuardTheStart();

// The first document window has been shown: want of memory is reported from here on,
// and an end leaves a note for the next start (end_notes.h).
void MarkTheProgramUp();

// Ends the program as EndShortOfMemory does while a guarded start is going on; does
// nothing otherwise.
void EndIfStartingShortOfMemory();

}  // namespace tessel
