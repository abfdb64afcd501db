#pragma once

#include <memory>
#include <string>

namespace tessel {

class FolderItem;

// The folder that holds the program (its material folders and resources sit
// beside it).
std::shared_ptr<FolderItem> ApplicationFolder();

// Points ApplicationFolder() at another folder, for tests with a fixture folder;
// an empty path returns to the program's own folder.
void SetApplicationFolderForTesting(std::string path);

}  // namespace tessel
