#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"

namespace tessel {

class Channel;

// Reads and writes big-endian Int16 and Int32 values, bytes and length-prefixed
// strings over a file (FolderItem::CreateBinaryFile, OpenAsBinaryFile) or memory.
//
// A read past the end consumes what is left, sets both EndOfFile() and ReadError()
// and gives 0 (an empty string), never garbage. A file being written replaces its
// target only when Close() succeeds.
class BinaryStream : public Object {
 public:
  // A stream over bytes in memory, positioned at the start; writes go to memory too.
  static std::shared_ptr<BinaryStream> InMemory(std::string bytes = {});

  explicit BinaryStream(std::unique_ptr<Channel> channel);
  ~BinaryStream() override;

  std::int16_t ReadShort();
  std::int32_t ReadLong();
  std::uint8_t ReadUInt8();
  // One length byte, then that many bytes.
  std::string ReadPString();
  // Exactly count bytes, or an empty string (and the error state) when fewer are left.
  std::string Read(std::size_t count);

  void WriteShort(std::int16_t value);
  void WriteLong(std::int32_t value);
  void WriteUInt8(std::uint8_t value);
  // One length byte, then the bytes; a text longer than 255 bytes is cut at the last
  // whole UTF-8 character within 255 bytes.
  void WritePString(std::string_view text);
  void Write(std::string_view bytes);

  bool EndOfFile() const;
  bool ReadError() const;
  bool WriteError() const;
  std::int64_t Position() const;
  // False (position unchanged) for a position outside the stream.
  bool SetPosition(std::int64_t position);
  std::int64_t Length() const;

  // Ends the stream; a file being written then replaces its target. False when
  // anything written was lost, and the target is then as it was. Reads and writes
  // after Close fail.
  bool Close();

  // The bytes of a memory stream (empty for a file).
  std::string Data() const;

  // A second stream reading the same bytes from position, with its own position and
  // state, so that another thread may read it while this one goes on: the same file
  // opened again (the very file, not one put in its place since) or the same memory,
  // shared rather than copied. Empty when none can be had (a file being written, a
  // file since replaced or gone, a position outside the stream).
  std::shared_ptr<BinaryStream> ReaderAt(std::int64_t position) const;

 private:
  std::unique_ptr<Channel> channel_;
};

}  // namespace tessel
