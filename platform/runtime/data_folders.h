#pragma once
// Folders of the program's own under the user's data folder (what an end keeps, the
// notes it leaves), and their making, which says why a folder could not be made as
// the system words it.

#include <string>
#include <string_view>

namespace tessel {

// The path of the folder name inside the user's data folder for the program; empty
// when the system names none. Makes nothing.
std::string DataFolderPath(std::string_view name);

// Makes each missing folder of path in turn, from the outermost. 0 when path is a
// folder at the end, else the system's error number of the call that failed: the
// making of a folder whose parent is there (EACCES, EROFS, ENOSPC...), or the look at
// one on the way (EACCES, ENOTDIR); ENOTDIR too where something other than a folder
// has the name of one.
int MakeFolders(const std::string& path);

}  // namespace tessel
