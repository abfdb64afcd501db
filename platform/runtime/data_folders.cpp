#include "platform/runtime/data_folders.h"

#include <sys/stat.h>

#include <cerrno>

#include <QStandardPaths>
#include <QString>

namespace tessel {
namespace {

// 0 when path is a folder now, ENOENT when nothing has its name, else why not.
int FolderThere(const std::string& path) {
  struct stat seen {};
  if (stat(path.c_str(), &seen) != 0) return errno;
  return S_ISDIR(seen.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

std::string DataFolderPath(std::string_view name) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty()) return {};
  return data.toStdString() + "/" + std::string(name);
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return ENOENT;
  // Each folder on the way, the whole path last; "/" itself is always there.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    int error = FolderThere(folder);
    // Another program may make it at the same moment: that one is as good.
    if (error == ENOENT) error = mkdir(folder.c_str(), 0700) == 0 ? 0 : errno == EEXIST ? FolderThere(folder) : errno;
    if (error != 0) return error;
    if (end == std::string::npos) return 0;
  }
}

}  // namespace tessel
