// The shape record reader over any bytes. A shape it gives that has a record is
// written again, and that record reads back to the same bytes.
#include "document/files/shape_records.h"
#include "fuzz_support.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Setup();
  auto stream = fuzzing::StreamOver(data, size);
  const Variant shape = Files::OpenShapeFromBinary(*stream);
  if (shape.IsNil() || !Files::HasShapeRecord(shape)) return 0;
  auto out = BinaryStream::InMemory();
  fuzzing::Require(Files::SaveShapeToBinary(shape, *out));
  out->SetPosition(0);
  const Variant again = Files::OpenShapeFromBinary(*out);
  fuzzing::Require(!again.IsNil() && out->EndOfFile());
  auto rewritten = BinaryStream::InMemory();
  fuzzing::Require(Files::SaveShapeToBinary(again, *rewritten) && rewritten->Data() == out->Data());
  return 0;
}
