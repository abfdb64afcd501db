#pragma once
// Folders of the program's own under the user's data folder (what an end keeps, the
// notes it leaves), and their making, which says why a folder could not be made as
// the system words it.

#include <string>
#include <string_view>

#include "platform/runtime/descriptor.h"

namespace tessel {

// The path of the folder name inside the user's data folder for the program; empty
// when the system names none. Makes nothing.
std::string DataFolderPath(std::string_view name);

// The folder name of the program's own inside the user's data folder, open for
// reading, and made first when make says so. The folders above it are made one by one
// from the outermost and followed through links as ever (the user's data folder may
// well be one); the program's own folder never is: a link in its place is refused
// (ELOOP), as is anything else that is no folder (ENOTDIR), so that nothing the
// program writes or takes away there lands in a folder of the user's. None when it
// cannot be had, with the system's error number of the call that failed in error: the
// making of a folder whose parent is there (EACCES, EROFS, ENOSPC...), the look at one
// on the way (EACCES, ENOTDIR, ENAMETOOLONG), ENOENT when it is not there and not to
// be made (or the system names no data folder).
Descriptor OpenDataFolder(std::string_view name, bool make, int& error);

}  // namespace tessel
