/*
 * Represents a path on disk as an absolute, cleaned string and answers each question about it
 * through Qt's file classes, so only the folder listing is cached. Streams are opened through
 * Channel: reads open the file in place, and writes replace the target only when the stream closes
 * successfully. Folder contents are read by Count and served by the 1-based Item.
 */
#include "platform/files/folder_item.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "platform/files/application_folder.h"
#include "platform/files/binary_stream.h"
#include "platform/files/natural_order.h"
#include "platform/files/text_input_stream.h"
#include "platform/files/text_output_stream.h"
#include "platform/internal/channel.h"

namespace tessel {
namespace {

QString ToQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// Relative paths resolve against the current directory, and cleanPath removes ".", ".." and
// doubled slashes, so "a/../b" from /home becomes /home/b.
FolderItem::FolderItem(std::string_view path)
    : path_(QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(ToQ(path))).toStdString()) {}

// Folders other than the root get a trailing slash.
std::string FolderItem::AbsolutePath() const { return Directory() && path_ != "/" ? path_ + "/" : path_; }

std::string FolderItem::Name() const { return QFileInfo(ToQ(path_)).fileName().toStdString(); }

std::string FolderItem::DisplayName() const {
  const QFileInfo info(ToQ(path_));
  // completeBaseName drops only the last extension, so "photo.tar.gz" shows as "photo.tar". A name
  // like ".profile" has an empty base and keeps its full name.
  if (info.isDir() || info.completeBaseName().isEmpty()) return info.fileName().toStdString();
  return info.completeBaseName().toStdString();
}

bool FolderItem::Exists() const { return QFileInfo::exists(ToQ(path_)); }
bool FolderItem::Directory() const { return QFileInfo(ToQ(path_)).isDir(); }

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  if (path_ == "/") return nullptr;
  return std::make_shared<FolderItem>(QFileInfo(ToQ(path_)).absolutePath().toStdString());
}

std::shared_ptr<FolderItem> FolderItem::Child(std::string_view name) const {
  // Refuses any name that would point outside this folder or at the folder itself, and gives empty
  // for a child of a non-folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) return nullptr;
  if (!Directory()) return nullptr;
  return std::make_shared<FolderItem>(path_ + "/" + std::string(name));
}

int FolderItem::Count() const {
  // Relisting on every call refreshes the cache, which Item otherwise reuses unchanged.
  entries_.clear();
  for (const QString& name :
       QDir(ToQ(path_)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted))
    entries_.push_back(name.toStdString());
  // Sorted with NaturalLess rather than byte order.
  std::sort(entries_.begin(), entries_.end(),
            [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  listed_ = true;
  return static_cast<int>(entries_.size());
}

std::shared_ptr<FolderItem> FolderItem::Item(int index) const {
  if (!listed_) Count();
  // Indexes run from 1 to Count(); 0 or anything past the end gives empty.
  if (index < 1 || index > static_cast<int>(entries_.size())) return nullptr;
  return std::make_shared<FolderItem>(path_ + "/" + entries_[static_cast<std::size_t>(index - 1)]);
}

bool FolderItem::CreateAsFolder() const { return QDir().mkpath(ToQ(path_)); }

bool FolderItem::CreateNewFile() const {
  QFile file(ToQ(path_));
  // Made by the system at once with the check that nothing is there (O_EXCL).
  return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

// Also true when nothing was there to delete.
bool FolderItem::Delete() const { return QFile::remove(ToQ(path_)) || !QFileInfo::exists(ToQ(path_)); }

// The file type argument is ignored.
std::shared_ptr<BinaryStream> FolderItem::CreateBinaryFile(std::string_view /*fileType*/) const {
  auto channel = Channel::WriteFile(ToQ(path_));
  return channel ? std::make_shared<BinaryStream>(std::move(channel)) : nullptr;
}

std::shared_ptr<BinaryStream> FolderItem::OpenAsBinaryFile() const {
  // A folder cannot be opened as a file stream.
  if (Directory()) return nullptr;
  auto channel = Channel::ReadFile(ToQ(path_));
  return channel ? std::make_shared<BinaryStream>(std::move(channel)) : nullptr;
}

std::shared_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
  auto channel = Channel::WriteFile(ToQ(path_));
  return channel ? std::make_shared<TextOutputStream>(std::move(channel)) : nullptr;
}

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
  if (Directory()) return nullptr;
  auto channel = Channel::ReadFile(ToQ(path_));
  return channel ? std::make_shared<TextInputStream>(std::move(channel)) : nullptr;
}

std::shared_ptr<FolderItem> GetFolderItem(std::string_view path) {
  const QString p = ToQ(path);
  // Relative paths resolve against the program's folder, not the current directory.
  auto item = QDir::isAbsolutePath(p)
                  ? std::make_shared<FolderItem>(path)
                  : std::make_shared<FolderItem>(
                        QDir(ToQ(ApplicationFolder()->AbsolutePath())).absoluteFilePath(p).toStdString());
  auto parent = item->Parent();
  // Empty when the parent is missing or is a file; the root has no parent and always passes.
  if (parent && !parent->Directory()) return nullptr;
  return item;
}

}  // namespace tessel
