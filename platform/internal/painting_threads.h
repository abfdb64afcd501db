#pragma once
// Inside platform/ only: the threads Qt paints with, started once and kept.
//
// Qt's raster painter splits a large fill (a box's background, a list's rows) and a
// smooth scaling among the threads of its global pool, and waits for every piece. When
// the pool has no idle thread it starts one; should that start fail (the address space
// has no room for another stack), the piece given to it never runs, and the painter
// waits for ever, the program with it. So the pool's threads are started as the
// application is made, on small stacks, and kept for its life: the painter never starts
// one later, whatever memory is left by then.

namespace tessel {

// Starts the threads of Qt's global pool and keeps them; the pool never starts more.
// Asked again while they are kept, it does nothing.
void KeepThePaintingThreads();

// Lets the kept threads end, and the pool forget them: a process about to fork leaves
// its child no pool of threads the child does not have (Qt would hand the child's work
// to one). Kept again by the next KeepThePaintingThreads.
void LetThePaintingThreadsGo();

}  // namespace tessel
