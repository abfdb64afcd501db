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

#include <QtGlobal>

namespace tessel {

// The Qt whose painter was seen to split its work among the threads of
// QThreadPool::globalInstance(), the pool kept here (its major and minor version).
// Another Qt may paint on a pool of its own, which would start threads as it paints
// and wait for ever on one that could not start: configuring the build with another Qt
// warns, and PaintingThreads.AreThoseTheQtInUsePaintsWith fails until the pool that Qt
// paints with has been found and kept, and this names it.
inline constexpr int kPaintsOnTheGlobalPoolAsQt = QT_VERSION_CHECK(6, 4, 0);

// Starts the threads of Qt's global pool and keeps them; the pool never starts more.
// Asked again while they are kept, it does nothing.
void KeepThePaintingThreads();

// Lets the kept threads end, and the pool forget them: a process about to fork leaves
// its child no pool of threads the child does not have (Qt would hand the child's work
// to one). Kept again by the next KeepThePaintingThreads.
void LetThePaintingThreadsGo();

}  // namespace tessel
