// The document reader over any bytes: it gives a whole document or nothing, and a
// document it gives is written again and reads back to the same file.
#include "document/files/document_file.h"
#include "fuzz_support.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Setup();
  auto stream = fuzzing::StreamOver(data, size);
  auto doc = Files::OpenTesselPictureFromBinary(*stream);
  if (!doc) return 0;
  fuzzing::Require(doc->getresolution() >= 1 && doc->getlayer() == 0);
  fuzzing::Require(doc->layericons->getnumber() == doc->getnumoflayers() + 1);
  auto saved = BinaryStream::InMemory();
  fuzzing::Require(doc->SaveToBinary(*saved));
  saved->SetPosition(0);
  auto again = Files::OpenTesselPictureFromBinary(*saved);
  fuzzing::Require(again != nullptr);
  auto resaved = BinaryStream::InMemory();
  fuzzing::Require(again->SaveToBinary(*resaved) && resaved->Data() == saved->Data());
  return 0;
}
