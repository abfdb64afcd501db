#pragma once
// Notes an early end leaves for the next start (program_end.h). The program vanished,
// and its only word was a line on the error output, which a user who started it from a
// desktop menu never sees: the next start, once it can show a box, tells what the notes
// say and takes them away.

#include <cstddef>
#include <string>
#include <vector>

namespace tessel {

// Why the program ended before its time.
enum class EndCause { ShortOfMemory, DisplayLost, Signal };

// The longest note LeaveEndNote writes: its counts and cause, and a folder's path as
// long as the system takes one. A note that is longer is none of them: the next start
// reads no more of it than this, and takes it away.
constexpr std::size_t kLongestEndNote = 4096 + 64;

// The most ends one start tells of: the newest, a line each in a box a screen holds.
// Older notes are taken away unread, so that a folder flooded with notes neither holds
// up the start nor makes the box endless.
constexpr std::size_t kMostEndsTold = 16;

// Works out where the notes go and opens their folder (data_folders.h: never through
// a link), while the application's name is known and memory is there, so that an end
// in a signal's handler can leave one allocating nothing. Called once the program is
// up; until then no note is left.
void PrepareEndNotes();

// Leaves a note: why the program ends, the folder the changed pictures were written to
// (null or empty: none), how many were written, and of how many changed (-1: not
// known), and for an end a signal asked for, its number. Allocates nothing and calls
// only what a signal's handler may; a note that cannot be written whole is left out.
// Each note is a file of its own in the folder PrepareEndNotes opened, named by the
// second and the process, made under a hidden name and given its own only once it is
// written to the end: programs ending at once never write over one another's, and the
// next start never reads one half written.
void LeaveEndNote(EndCause cause, const char* folder, int written, int changed, int signal = 0);

// What one note says of the run that left it: why it ended, the folder its changed
// pictures were written to (empty: none), how many were written, and of how many
// changed (-1 when it did not know).
struct EarlierEnd {
  std::string folder;
  int written = 0;
  int changed = 0;
  EndCause cause = EndCause::ShortOfMemory;
  int signal = 0;  // the signal that asked for the end, for EndCause::Signal
};

// The ends notes were left of since the last start, oldest first.
using EarlierEnds = std::vector<EarlierEnd>;

// The notes left since the last start (the newest kMostEndsTold), taken away as they
// are read, as is any file with a note's name that holds none; nothing when none was
// left. Nothing but notes is read or taken away. A note still being written (hidden) is
// left for the start after, unless it is old enough that its writer died while writing
// it.
EarlierEnds TakeEarlierEnds();

// A signal's usual name ("SIGTERM"), its number for one without ("signal 40"); empty
// for none (0).
std::string SignalName(int signal);

}  // namespace tessel
