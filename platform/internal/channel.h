#pragma once
// Inside platform/ only: the byte channel under every stream.

#include <cstdint>
#include <memory>
#include <string>

#include <QIODevice>
#include <QString>

namespace tessel {

// A device read or written by one stream, with the stream's end-of-file and error
// state. A file being written is a temporary file beside its target that replaces
// the target only when Close succeeds; dropping the channel unclosed discards it.
class Channel {
 public:
  // Bytes in memory, readable and writable, positioned at the start.
  static std::unique_ptr<Channel> Memory(const std::string& bytes);
  // An existing file for reading; empty when it cannot be opened.
  static std::unique_ptr<Channel> ReadFile(const QString& path);
  // A new file for writing (through a temporary file); empty when it cannot be made.
  static std::unique_ptr<Channel> WriteFile(const QString& path);

  explicit Channel(std::unique_ptr<QIODevice> device);
  ~Channel();

  // Reads exactly n bytes into to. A read that finds fewer consumes them, sets the
  // end-of-file and read-error state, fills to with zeros and answers false.
  bool Read(char* to, std::int64_t n);
  // Reads one byte; false (setting nothing) at the end.
  bool Peek(char* to);
  bool Write(const char* from, std::int64_t n);

  bool AtEnd() const;
  bool ReadError() const { return readError_; }
  bool WriteError() const { return writeError_; }
  std::int64_t Position() const;
  bool SetPosition(std::int64_t position);
  std::int64_t Length() const;
  // Flushes and, for a file being written, puts it in place of its target. False
  // when anything written was lost; the target is then as it was.
  bool Close();
  // The bytes of a memory channel.
  std::string Bytes() const;
  // A reading channel of its own over the same bytes, at position: memory shared,
  // or the same file (checked to be the very file) opened again. Empty for a file
  // being written, a closed channel, a position outside, or a file that cannot be.
  std::unique_ptr<Channel> ReaderAt(std::int64_t position) const;

 private:
  // Bytes move through one of two buffers, so single-byte reads and writes do not
  // each cost a device call; at most one of them holds anything at a time.
  bool Fill();
  void DropReadAhead();
  bool Flush() const;

  std::unique_ptr<QIODevice> device_;
  std::string readAhead_;
  std::size_t readAheadUsed_ = 0;
  mutable std::string pending_;
  mutable bool flushFailed_ = false;
  bool readError_ = false;
  bool writeError_ = false;
  bool closed_ = false;
};

}  // namespace tessel
