#include "platform/runtime/data_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <QStandardPaths>
#include <QString>

namespace tessel {
namespace {

std::string DataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(); }

// 0 when path is a folder now, ENOENT when nothing has its name, else why not.
int FolderThere(const std::string& path) {
  struct stat seen {};
  if (stat(path.c_str(), &seen) != 0) return errno;
  return S_ISDIR(seen.st_mode) ? 0 : ENOTDIR;
}

// Makes each missing folder of path in turn, from the outermost, following links on
// the way. 0 when path is a folder at the end, else why not.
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

}  // namespace

std::string DataFolderPath(std::string_view name) {
  const std::string data = DataFolder();
  if (data.empty()) return {};
  return data + "/" + std::string(name);
}

Descriptor OpenDataFolder(std::string_view name, bool make, int& error) {
  const std::string data = DataFolder();
  error = data.empty() ? ENOENT : make ? MakeFolders(data) : 0;
  if (error != 0) return {};
  // Only looked through: a folder the user may enter without listing it will do.
  const Descriptor above(open(data.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!above) {
    error = errno;
    return {};
  }
  const std::string own(name);
  // Another program may make it at the same moment: that one is as good.
  if (make && mkdirat(above.Get(), own.c_str(), 0700) != 0 && errno != EEXIST) {
    error = errno;
    return {};
  }
  Descriptor folder(openat(above.Get(), own.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) {
    error = errno;
    // The system says a link is no folder: it is refused as a link.
    struct stat seen {};
    if (error == ENOTDIR && fstatat(above.Get(), own.c_str(), &seen, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(seen.st_mode))
      error = ELOOP;
  }
  return folder;
}

}  // namespace tessel
