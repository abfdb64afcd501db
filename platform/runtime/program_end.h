#pragma once
// The one place the program ends before its time, for want of memory, for the loss of
// its display or at a signal's asking: each cause has its entry, and one rule says what
// is written for it.
//
//   cause                                              pictures  note  line
//   memory ran short where code can still run          written   left  says where they are
//   the display's connection lost                      written   left  says where they are
//   a signal asked the program to end                  written   left  says where they are
//   an allocation failed while starting                -         -     says memory ran short
//   a crash after an unanswered failure on its thread  -         left  says memory ran short
//
// "Written": each open picture with changes goes to a file of its own in the folder
// "Recovered" of the user's data folder (changes_kept_at_the_end.h), without a box. The
// note tells the next start, once it can show a box, that the run ended so and where
// its pictures went (end_notes.h). Only the first three causes may allocate: the other
// two end inside the allocator or a signal's handler, where the heap and Qt's locks may
// be as the failure left them. Each ends the process with a failure status (the signal's
// asking, as that signal would have ended it), running no destructor that could wait on
// what the failure left behind. Any crash that does not
// follow a failure on its own thread is a crash: its signal ends the program, its core
// dumped where the system keeps one.

namespace tessel {

// Memory ran short where nothing can refuse the work and go on (Qt's own code outside
// any event, a failed allocation through std::terminate, Qt's X connection broken for
// want of memory, a start short of memory): the changed pictures are written, then the
// line names their folder. A second end on the thread that is writing (the writing ran
// short too) ends at once saying the writing stopped; one on another thread waits for
// the first.
[[noreturn]] void EndShortOfMemory();

// The connection to the display broke (the X server ended, a remote display dropped):
// no window can be shown again, and Qt would end the program with exit(). The changed
// pictures are written as for want of memory, then the line says the display was lost
// and names their folder.
[[noreturn]] void EndForTheLostDisplay();

// A signal asked the program to end (a logout's SIGTERM, the closed terminal's SIGHUP,
// Ctrl+C's SIGINT), taken in the loop (ending_signals.h): the changed pictures are
// written as for the lost display, the line names the signal and their folder, and the
// program then ends as the signal would have ended it. No question is asked: nobody may
// be there to answer it.
[[noreturn]] void EndAskedBySignal(int signal);

// An allocation failed while the start is guarded (program_start.h). Called inside the
// allocator: writes the line, allocating nothing.
[[noreturn]] void EndAtAFailedAllocation();

// From now on a crash (SIGSEGV, SIGBUS, SIGABRT) on a thread where an allocation failed
// unanswered (failed_allocations.h) ends the program as want of memory: a library on
// that thread went on with the null it was given. Any other crash, a failure on another
// thread notwithstanding, is left to its signal.
void EndCrashesAfterAFailedAllocation();

// Sets aside the room the writing needs, let go of as it begins: made as the program
// starts, while memory is there.
void ReserveRoomForTheEnd();

// True once the program has begun to end: the writing turns no loop (YieldToEventLoop
// does nothing).
bool EndingForWantOfMemory();

// True on the thread that is ending the program, once it has begun to.
bool EndingOnThisThread();

}  // namespace tessel
