/*
 * Wraps a memory buffer, a file being read or a file being saved in one byte stream. Reads come
 * from a 64 KiB read-ahead and writes gather in a pending buffer. Before a read, seek, position or
 * length, the pending bytes are flushed. A write first drops the read-ahead, so the two buffers
 * are never both in use. Errors stay set once raised, and Close commits a saved file only when
 * none was raised.
 */
#include "platform/internal/channel.h"

#include <algorithm>
#include <cstring>

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include "platform/internal/save_file_commit.h"

#if defined(__unix__)
#include <sys/stat.h>
#endif

namespace tessel {
namespace {

// Both the read-ahead size and the size at which pending writes are flushed.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

std::unique_ptr<Channel> Channel::Memory(const std::string& bytes) {
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Opened for reading and writing, so one memory channel serves both; Bytes gives back its
  // contents.
  buffer->open(QIODevice::ReadWrite);
  return std::make_unique<Channel>(std::move(buffer));
}

std::unique_ptr<Channel> Channel::ReadFile(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return nullptr;
  return std::make_unique<Channel>(std::move(file));
}

std::unique_ptr<Channel> Channel::WriteFile(const QString& path) {
  // Writes go to a temporary file, which replaces the target only in Close.
  auto file = std::make_unique<QSaveFile>(path);
  if (!file->open(QIODevice::WriteOnly)) return nullptr;
  return std::make_unique<Channel>(std::move(file));
}

Channel::Channel(std::unique_ptr<QIODevice> device) : device_(std::move(device)) {}

Channel::~Channel() {
  // An unclosed file being written never replaces its target.
  if (auto* save = qobject_cast<QSaveFile*>(device_.get()); save && !closed_) save->cancelWriting();
}

// Once a flush fails it stays failed: every later call returns false, even with nothing pending.
// The pending bytes are cleared either way.
bool Channel::Flush() const {
  if (pending_.empty()) return !flushFailed_;
  const auto size = static_cast<qint64>(pending_.size());
  if (device_->write(pending_.data(), size) != size) flushFailed_ = true;
  pending_.clear();
  return !flushFailed_;
}

// The device stands past the read-ahead, so it seeks back by the unread part: with 65536 bytes
// read ahead and 100 used, it seeks back 65436, and a write lands where reading had got to.
void Channel::DropReadAhead() {
  if (readAheadUsed_ < readAhead_.size())
    device_->seek(device_->pos() - static_cast<qint64>(readAhead_.size() - readAheadUsed_));
  readAhead_.clear();
  readAheadUsed_ = 0;
}

// Pending writes go out first so that the read sees them. A read error (-1) counts as the end.
bool Channel::Fill() {
  if (!Flush()) writeError_ = true;
  readAhead_.resize(kChunk);
  const qint64 got = device_->read(readAhead_.data(), static_cast<qint64>(kChunk));
  readAhead_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  readAheadUsed_ = 0;
  return !readAhead_.empty();
}

bool Channel::Read(char* to, std::int64_t n) {
  if (n <= 0) return true;
  auto wanted = static_cast<std::size_t>(n);
  if (readAhead_.size() - readAheadUsed_ >= wanted) {  // the common case
    std::memcpy(to, readAhead_.data() + readAheadUsed_, wanted);
    readAheadUsed_ += wanted;
    return true;
  }
  char* out = to;
  while (!closed_ && wanted > 0) {
    if (readAheadUsed_ == readAhead_.size() && !Fill()) break;
    const std::size_t take = std::min(wanted, readAhead_.size() - readAheadUsed_);
    std::memcpy(out, readAhead_.data() + readAheadUsed_, take);
    readAheadUsed_ += take, out += take, wanted -= take;
  }
  if (wanted == 0) return true;
  // On a short read the whole destination is zeroed and the error stays: asking for 8 bytes with 3
  // left consumes those 3 and gives 8 zeros.
  readError_ = true;
  std::memset(to, 0, static_cast<std::size_t>(n));
  return false;
}

// Looks at the next byte without consuming it, filling the read-ahead if needed.
bool Channel::Peek(char* to) {
  if (closed_ || (readAheadUsed_ == readAhead_.size() && !Fill())) return false;
  *to = readAhead_[readAheadUsed_];
  return true;
}

bool Channel::Write(const char* from, std::int64_t n) {
  if (n <= 0) return true;
  // A write after Close is an error.
  if (closed_) {
    writeError_ = true;
    return false;
  }
  DropReadAhead();
  pending_.append(from, static_cast<std::size_t>(n));
  if (pending_.size() >= kChunk && !Flush()) writeError_ = true;
  return !writeError_;
}

bool Channel::AtEnd() const {
  if (closed_) return true;
  if (readAheadUsed_ < readAhead_.size()) return false;
  Flush();
  return device_->atEnd();
}

std::int64_t Channel::Position() const {
  if (closed_) return 0;
  Flush();
  // The device's position less the unread read-ahead: at 65536 with 65536 read ahead and 10 used,
  // the position is 10.
  return device_->pos() - static_cast<std::int64_t>(readAhead_.size() - readAheadUsed_);
}

bool Channel::SetPosition(std::int64_t position) {
  if (closed_ || position < 0) return false;
  if (!Flush()) writeError_ = true;
  // The read-ahead is discarded; the next read fills from the new position.
  readAhead_.clear();
  readAheadUsed_ = 0;
  return device_->seek(position);
}

std::int64_t Channel::Length() const {
  if (closed_) return 0;
  Flush();
  return device_->size();
}

bool Channel::Close() {
  // A second Close gives the first one's result.
  if (closed_) return !writeError_;
  if (!Flush()) writeError_ = true;
  closed_ = true;
  if (auto* save = qobject_cast<QSaveFile*>(device_.get())) {
    if (!CommitSaveFile(*save, !writeError_)) writeError_ = true;
    return !writeError_;
  }
  device_->close();
  return !writeError_;
}

// Only a memory channel has bytes to give; any other gives an empty string.
std::string Channel::Bytes() const {
  auto* buffer = qobject_cast<QBuffer*>(device_.get());
  if (!buffer) return {};
  Flush();
  const QByteArray& data = buffer->data();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

namespace {

#if defined(__unix__)
// Whether two open files are one and the same file.
bool SameFile(const QFile& a, const QFile& b) {
  struct stat first {
  }, second{};
  return fstat(a.handle(), &first) == 0 && fstat(b.handle(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}
#else
bool SameFile(const QFile&, const QFile&) { return false; }
#endif

}  // namespace

// Gives a separate reader at position, which may equal the length. A memory buffer shares its
// data. A file is opened again by name and used only if it is still the same file. A save file is
// not a QFile and gives empty.
std::unique_ptr<Channel> Channel::ReaderAt(std::int64_t position) const {
  if (closed_ || position < 0 || position > Length()) return nullptr;
  std::unique_ptr<QIODevice> device;
  if (const auto* buffer = qobject_cast<const QBuffer*>(device_.get())) {
    auto shared = std::make_unique<QBuffer>();
    shared->setData(buffer->data());  // implicitly shared: no copy unless one side writes
    device = std::move(shared);
  } else if (const auto* file = qobject_cast<const QFile*>(device_.get())) {
    auto again = std::make_unique<QFile>(file->fileName());
    if (!again->open(QIODevice::ReadOnly) || !SameFile(*file, *again)) return nullptr;
    device = std::move(again);
  } else {
    return nullptr;
  }
  // A new QBuffer is not yet open; a reopened file already is.
  if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) return nullptr;
  if (!device->seek(position)) return nullptr;
  return std::make_unique<Channel>(std::move(device));
}

}  // namespace tessel
