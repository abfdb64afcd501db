/*
 * Converts fixed-size big-endian integers, single bytes and length-prefixed strings to bytes on a
 * Channel and back. Every read and write goes straight to the channel, which keeps the position
 * and the error flags, so this class holds no state of its own. A failed read still returns a
 * value: the channel zero-fills the buffer, so numbers decode to 0.
 */
#include "platform/files/binary_stream.h"

#include <algorithm>

#include "platform/internal/channel.h"

namespace tessel {

std::shared_ptr<BinaryStream> BinaryStream::InMemory(std::string bytes) {
  return std::make_shared<BinaryStream>(Channel::Memory(bytes));
}

BinaryStream::BinaryStream(std::unique_ptr<Channel> channel) : channel_(std::move(channel)) {}
BinaryStream::~BinaryStream() = default;

namespace {

// Big-endian, whatever the machine.
template <class T>
T FromBigEndian(const unsigned char* bytes) {
  // Used here only for 1-, 2- and 4-byte types, which fit the 32-bit accumulator. For an int16
  // with bytes FF FE the value builds to 0xFFFE, and the cast gives -2.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value = (value << 8) | bytes[i];
  return static_cast<T>(value);
}

template <class T>
void ToBigEndian(T value, unsigned char* bytes) {
  // Going through the unsigned type first keeps a negative value's bits, so -2 as an int16 becomes
  // 0xFFFE and is written as FF FE.
  auto bits = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(value));
  for (std::size_t i = sizeof(T); i-- > 0; bits >>= 8) bytes[i] = static_cast<unsigned char>(bits & 0xFF);
}

}  // namespace

std::int16_t BinaryStream::ReadShort() {
  unsigned char bytes[2];
  // The result goes unchecked because on a short read the channel has zeroed the bytes, so 0 comes
  // back.
  channel_->Read(reinterpret_cast<char*>(bytes), 2);
  return FromBigEndian<std::int16_t>(bytes);
}

std::int32_t BinaryStream::ReadLong() {
  unsigned char bytes[4];
  channel_->Read(reinterpret_cast<char*>(bytes), 4);
  return FromBigEndian<std::int32_t>(bytes);
}

std::uint8_t BinaryStream::ReadUInt8() {
  char byte;
  channel_->Read(&byte, 1);
  return static_cast<std::uint8_t>(byte);
}

// A length byte of 0 reads no bytes and gives an empty string.
std::string BinaryStream::ReadPString() { return Read(ReadUInt8()); }

std::string BinaryStream::Read(std::size_t count) {
  std::string bytes(count, '\0');
  // A short read yields an empty string, not the bytes that did arrive.
  if (!channel_->Read(bytes.data(), static_cast<std::int64_t>(count))) return {};
  return bytes;
}

void BinaryStream::WriteShort(std::int16_t value) {
  unsigned char bytes[2];
  ToBigEndian(value, bytes);
  channel_->Write(reinterpret_cast<const char*>(bytes), 2);
}

void BinaryStream::WriteLong(std::int32_t value) {
  unsigned char bytes[4];
  ToBigEndian(value, bytes);
  channel_->Write(reinterpret_cast<const char*>(bytes), 4);
}

void BinaryStream::WriteUInt8(std::uint8_t value) {
  const char byte = static_cast<char>(value);
  channel_->Write(&byte, 1);
}

void BinaryStream::WritePString(std::string_view text) {
  // Take 254 ASCII bytes followed by a three-byte character at indices 254 to 256. Length starts
  // at 255, and text[255] is a continuation byte, so length drops to 254 and the whole character
  // is left out.
  std::size_t length = std::min<std::size_t>(text.size(), 255);
  // Do not split a UTF-8 character: back off over continuation bytes.
  if (length < text.size())
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  WriteUInt8(static_cast<std::uint8_t>(length));
  Write(text.substr(0, length));
}

void BinaryStream::Write(std::string_view bytes) {
  channel_->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

bool BinaryStream::EndOfFile() const { return channel_->AtEnd(); }
bool BinaryStream::ReadError() const { return channel_->ReadError(); }
bool BinaryStream::WriteError() const { return channel_->WriteError(); }
std::int64_t BinaryStream::Position() const { return channel_->Position(); }
bool BinaryStream::SetPosition(std::int64_t position) {
  // The end itself is a valid position; anything past the length is refused before the channel is
  // asked.
  return position <= channel_->Length() && channel_->SetPosition(position);
}
std::int64_t BinaryStream::Length() const { return channel_->Length(); }
bool BinaryStream::Close() { return channel_->Close(); }
std::string BinaryStream::Data() const { return channel_->Bytes(); }

std::shared_ptr<BinaryStream> BinaryStream::ReaderAt(std::int64_t position) const {
  // The channel decides whether a second reader can exist; an empty result means none.
  auto channel = channel_->ReaderAt(position);
  return channel ? std::make_shared<BinaryStream>(std::move(channel)) : nullptr;
}

}  // namespace tessel
