/*
 * Finds the program's folder. It tries a test override first, then Qt's application directory when
 * a Qt application exists, then the folder of the /proc/self/exe link target, and finally ".", the
 * current directory.
 */
#include "platform/files/application_folder.h"

#include <filesystem>

#include <QCoreApplication>

#include "platform/files/folder_item.h"

namespace tessel {
namespace {

// An empty string means no override is set.
std::string& TestFolder() {
  static std::string path;
  return path;
}

}  // namespace

std::shared_ptr<FolderItem> ApplicationFolder() {
  if (!TestFolder().empty()) return std::make_shared<FolderItem>(TestFolder());
  if (QCoreApplication::instance())
    return std::make_shared<FolderItem>(QCoreApplication::applicationDirPath().toStdString());
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return std::make_shared<FolderItem>(error ? std::string(".") : exe.parent_path().string());
}

void SetApplicationFolderForTesting(std::string path) { TestFolder() = std::move(path); }

}  // namespace tessel
