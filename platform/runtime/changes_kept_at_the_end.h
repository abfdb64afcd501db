#pragma once
// What an end for want of memory keeps. Where the program must end for want of memory
// (EndShortOfMemory, program_start.h), no box can be shown, but the pictures with
// changes can still be written: each to a file of its own in the folder "Recovered"
// of the user's data folder, without a box, before the line that says memory ran
// short names that folder. The platform does not know the pictures: the application
// registers how they are written, for as long as it lives.

#include <functional>
#include <string>
#include <string_view>

namespace tessel {

class FolderItem;

// How many pictures had changes, and how many of them were written to the end, the
// file committed. Counted as the writing goes, so that a writing cut short still says
// what it wrote.
struct ChangesKept {
  int changed = 0;
  int written = 0;
};

// Writes each changed picture into folder, under a name of its own that no file there
// has, made with stamp (the moment, as a name may carry it); with no folder (none could
// be made) only counts them. Shows nothing; a failed allocation throws std::bad_alloc,
// which ends the writing there.
using KeepChanges = std::function<void(const FolderItem* folder, std::string_view stamp, ChangesKept& kept)>;

// Registers how the changes are kept; an empty function lets it go.
void KeepChangesAtTheEnd(KeepChanges keep);

// Sets aside the room the writing needs, let go of as it begins: made as the program
// starts, while memory is there.
void ReserveRoomForTheEnd();

// True once the program has begun to end for want of memory: the writing turns no
// loop (YieldToEventLoop does nothing).
bool EndingForWantOfMemory();

// Ends the process with `line` (and a line break) on the error output, after the
// changed pictures are written and the line has said where; once only. A second end
// asked on the thread that is writing (a failure in the writing itself) ends at once,
// saying the writing stopped; one asked on another thread waits for the first.
[[noreturn]] void EndKeepingChanges(std::string_view line);

// Ends the process with `line` at once, writing nothing else: from a signal's handler
// or the allocator too.
[[noreturn]] void EndAtOnce(std::string_view line);

}  // namespace tessel
