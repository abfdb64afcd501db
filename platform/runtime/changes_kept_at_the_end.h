#pragma once
// What an end for want of memory keeps (program_end.h). No box can be shown then, but
// the pictures with changes can still be written: each to a file of its own in the
// folder "Recovered" of the user's data folder, without a box. The platform does not
// know the pictures: the application registers how they are written, for as long as it
// lives.

#include <functional>
#include <string>
#include <string_view>

namespace tessel {

class FolderItem;

// How many pictures had changes, and how many of them were written to the end, the
// file committed; and why the first that could not be written was not (the system's
// error number, 0 when not known). Counted as the writing goes, so that a writing cut
// short still says what it wrote.
struct ChangesKept {
  int changed = 0;
  int written = 0;
  int error = 0;
};

// Writes each changed picture into folder, under a name of its own that no file there
// has, made with stamp (the moment, as a name may carry it); with no folder (none could
// be made) only counts them. Shows nothing; a failed allocation throws std::bad_alloc,
// which ends the writing there.
using KeepChanges = std::function<void(const FolderItem* folder, std::string_view stamp, ChangesKept& kept)>;

// Registers how the changes are kept; an empty function lets it go.
void KeepChangesAtTheEnd(KeepChanges keep);

// What the application registered; empty for none.
const KeepChanges& KeptChanges();

// The folder the changes go to, made if need be; empty when it cannot be, with the
// system's error number in error. A link in its place is refused (data_folders.h).
std::string FolderForTheChanges(int& error);

// The moment, as the kept files' names carry it.
std::string ChangesStamp();

}  // namespace tessel
