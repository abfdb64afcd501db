// The brush record reader over any bytes: a brush or nothing, and a brush it gives
// is glued and can be written again.
#include "document/files/brush_records.h"
#include "fuzz_support.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Setup();
  auto stream = fuzzing::StreamOver(data, size);
  auto brush = Files::OpenBrushFromBinary(*stream);
  if (!brush) return 0;
  fuzzing::Require(brush->dab != nullptr);
  if (Files::HasBrushRecord(*brush)) {
    auto out = BinaryStream::InMemory();
    fuzzing::Require(Files::SaveBrushToBinary(*brush, *out));
    out->SetPosition(0);
    fuzzing::Require(Files::OpenBrushFromBinary(*out) != nullptr);
  }
  return 0;
}
