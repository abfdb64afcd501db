// The brush record reader over any bytes: a brush or nothing. A brush it gives is
// glued and stands where the record's last four bytes say; one that has a record
// is written with its x and y last and reads back as the same brush.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/files/brush_records.h"
#include "fuzz_support.h"
#include "same_brush.h"

using namespace tessel;

namespace {

// The big-endian Int16 two bytes of a record hold, read without the stream.
std::int32_t ShortAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::int16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                   static_cast<unsigned char>(bytes[at + 1]));
}

// Whether the record ends with x and y.
bool EndsWithPosition(std::string_view record, const mBrush& brush) {
  return record.size() >= 4 && ShortAt(record, record.size() - 4) == brush.x &&
         ShortAt(record, record.size() - 2) == brush.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Setup();
  auto stream = fuzzing::StreamOver(data, size);
  auto brush = Files::OpenBrushFromBinary(*stream);
  if (!brush) return 0;
  fuzzing::Require(brush->dab != nullptr);
  // The reader stops right behind the record it read.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzzing::Require(EndsWithPosition(input.substr(0, static_cast<std::size_t>(stream->Position())), *brush));
  if (!Files::HasBrushRecord(*brush)) return 0;
  auto out = BinaryStream::InMemory();
  fuzzing::Require(Files::SaveBrushToBinary(*brush, *out) && EndsWithPosition(out->Data(), *brush));
  out->SetPosition(0);
  const auto again = Files::OpenBrushFromBinary(*out);
  fuzzing::Require(again && out->Position() == out->Length() && fuzzing::SameBrush(*again, *brush));
  return 0;
}
