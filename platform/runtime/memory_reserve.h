#pragma once
// Room kept for when memory runs short. Under a cap on the address space (ulimit -v),
// work that takes all but the last few megabytes leaves nothing for what must follow
// it: the box that says the work was refused, the Save dialog that box advises, the
// save itself, and Qt's own small allocations while the program idles (an X event
// read, a thread's first allocations, a window's picture buffer), which end the
// program or leave a window blank when they fail. So the program holds a reserve of
// address space from its start, mapped and unused, which no work can take: it is given
// up the moment memory runs short, so that the box is drawn and the files are written,
// and taken again once there is room for it. Without a cap there is nothing to keep.

#include <cstdint>

namespace tessel {

// The reserve's size: what a box, the file dialog with its thread and a save need.
inline constexpr std::int64_t kReserveBytes = std::int64_t(48) << 20;

// Takes the reserve under the cap on the address space as it stands now, first in
// main after GuardTheStart; false when there is no room for it (a start then ends as
// want of memory does). Without a cap none is kept, and that is no failure.
bool TakeTheReserve();

// Memory ran short: the reserve is let go, allocating nothing, so what follows has its
// room. Does nothing when it is not held.
void GiveUpTheReserve();

// As the run loop is about to wait: gives the reserve up when the room left beside it
// under the cap is smaller than it, and takes it again when there is room for it
// twice and more. The cap is read as it is now: one set or raised from outside after
// the start (prlimit) counts from the next wait, and one taken away lets the reserve go. So the program never waits for
// the user with less room than the reserve: Qt's own allocations while it idles, and the box, the dialog and the save
// the user may ask for next, have it.
void MindTheReserve();

// Whether the reserve is held now.
bool ReserveHeld();

// What the budget (memory_budget.h) may not count on: the reserve, when it has been
// given up and its room is free; 0 when it is held (its room is taken) or there is
// no cap.
std::int64_t ReserveGivenUp();

}  // namespace tessel
