#pragma once
// Inside platform/ only: the buffer Qt draws each top-level window into (its backing
// store). On X, Qt gives a window a buffer of its whole size, shared with the server
// where it can, else in the program's own memory. Short of address space neither may
// be had (a 3840 x 2160 window's is 33 MB): Qt says so once, every paint of the window
// then fails, and the window stays blank for good, since Qt makes the buffer again
// only for another size.

class QWidget;

namespace tessel {

// Makes the buffer of a top-level window not yet shown, for its size now; false when
// it cannot be had. A start asks before its window is shown: one that could not be
// drawn is not shown.
bool WindowBufferCanBeHad(QWidget& window);

// For each shown top-level window whose buffer could not be had: the reserve of memory
// is given up (memory_reserve.h), the buffer made again and the window repainted
// whole. Run as the run loop is about to wait.
void RemakeLostWindowBuffers();

}  // namespace tessel
