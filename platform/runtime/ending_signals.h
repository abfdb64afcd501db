#pragma once
// The signals that ask a desktop program to end: SIGTERM (a logout that ends the user's
// processes, a task manager's End), SIGHUP (the terminal it was started from closed),
// SIGINT (Ctrl+C there) and the others whose own action ends a process. Each is taken
// in the run loop, not in its handler: the handler only hands the signal on, and the
// loop, wherever it turns (the main loop, a box's, a yield's), ends the program by
// EndAskedBySignal, keeping the changed pictures. A signal the program was started
// with ignored (nohup's SIGHUP, a background job's SIGINT) stays ignored.

namespace tessel {

// From now on (the program is up) the signals that ask it to end are taken in the loop.
// Does nothing without an application object, or a second time.
void TakeEndingSignalsInTheLoop();

}  // namespace tessel
