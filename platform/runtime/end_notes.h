#pragma once
// Notes an end for want of memory leaves for the next start (program_end.h). The
// program vanished, and its only word was a line on the error output, which a user who
// started it from a desktop menu never sees: the next start, once it can show a box,
// tells what the notes say and takes them away.

#include <optional>
#include <string>

namespace tessel {

// Why the program ended early, as its note tells the next start.
enum class EndCause { ShortOfMemory, DisplayLost };

// Works out where the notes go, while the application's name is known and memory is
// there, so that an end in a signal's handler can leave one allocating nothing. Called
// once the program is up; until then no note is left.
void PrepareEndNotes();

// Leaves a note: the folder the changed pictures were written to (null or empty: none),
// how many were written, and of how many changed (-1: not known). Allocates nothing;
// a note that cannot be written is left out. Each note is a file of its own, made
// afresh, so that programs ending at once never write over one another's.
void LeaveEndNote(EndCause cause, const char* folder, int written, int changed);

// What the notes left since the last start say, together: the folder the last of them
// names (empty: none), the pictures written, and those changed (-1 when one did not
// know).
struct EarlierEnds {
  std::string folder;
  int written = 0;
  int changed = 0;
  EndCause cause = EndCause::ShortOfMemory;  // the newest note's
};

// The notes left since the last start, taken away as they are read; nothing when
// none was left.
std::optional<EarlierEnds> TakeEarlierEnds();

}  // namespace tessel
