/*
 * Wraps a Qt I/O device behind one byte-level interface with sticky read and write error flags.
 * The device is a memory buffer, a file read in place, or a QSaveFile written beside its target.
 * After Close every operation fails or reports a neutral value. For a save file, Close decides
 * whether the written data replaces the target, which happens only on a commit with no earlier
 * write error.
 */
#include "platform/channel.h"

#include <cstring>

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

namespace tessel {

std::unique_ptr<Channel> Channel::Memory(const std::string& bytes) {
  auto buffer = std::make_unique<QBuffer>();
  // The bytes are copied into the buffer, which opens read-write at position 0.
  buffer->setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer->open(QIODevice::ReadWrite);
  return std::make_unique<Channel>(std::move(buffer));
}

std::unique_ptr<Channel> Channel::ReadFile(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return nullptr;
  return std::make_unique<Channel>(std::move(file));
}

std::unique_ptr<Channel> Channel::WriteFile(const QString& path) {
  auto file = std::make_unique<QSaveFile>(path);
  if (!file->open(QIODevice::WriteOnly)) return nullptr;
  return std::make_unique<Channel>(std::move(file));
}

Channel::Channel(std::unique_ptr<QIODevice> device) : device_(std::move(device)) {}

Channel::~Channel() {
  // An unclosed file being written never replaces its target.
  if (auto* save = qobject_cast<QSaveFile*>(device_.get()); save && !closed_) save->cancelWriting();
}

bool Channel::Read(char* to, std::int64_t n) {
  if (n <= 0) return true;
  // A closed channel counts as a failed read. On any short read the whole buffer is zeroed, even
  // the bytes that did arrive, so callers decoding it get 0 rather than partial values.
  const qint64 got = closed_ ? -1 : device_->read(to, n);
  if (got == n) return true;
  readError_ = true;
  std::memset(to, 0, static_cast<std::size_t>(n));
  return false;
}

// Looks at the next byte without consuming it.
bool Channel::Peek(char* to) { return !closed_ && device_->peek(to, 1) == 1; }

bool Channel::Write(const char* from, std::int64_t n) {
  if (n <= 0) return true;
  if (closed_ || device_->write(from, n) != n) {
    writeError_ = true;
    return false;
  }
  return true;
}

bool Channel::AtEnd() const { return closed_ || device_->atEnd(); }
std::int64_t Channel::Position() const { return closed_ ? 0 : device_->pos(); }
bool Channel::SetPosition(std::int64_t position) {
  return !closed_ && position >= 0 && device_->seek(position);
}
std::int64_t Channel::Length() const { return closed_ ? 0 : device_->size(); }

bool Channel::Close() {
  // A second Close does nothing and repeats the first one's answer.
  if (closed_) return !writeError_;
  closed_ = true;
  if (auto* save = qobject_cast<QSaveFile*>(device_.get())) {
    if (writeError_) {
      // Cancelling before the commit makes the commit discard what was written and leave the
      // target untouched.
      save->cancelWriting();
      save->commit();
      return false;
    }
    if (!save->commit()) writeError_ = true;
    return !writeError_;
  }
  device_->close();
  return !writeError_;
}

// Only a memory buffer has bytes to return; a file gives an empty string.
std::string Channel::Bytes() const {
  if (auto* buffer = qobject_cast<QBuffer*>(device_.get())) {
    const QByteArray& data = buffer->data();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
  }
  return {};
}

}  // namespace tessel
