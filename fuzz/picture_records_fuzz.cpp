// The picture record readers over any bytes; the first byte picks the reader. A
// picture they give is written again and reads back pixel for pixel.
#include "document/files/picture_records.h"
#include "fuzz_support.h"

using namespace tessel;
using fuzzing::SamePixels;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Setup();
  if (size < 1) return 0;
  const int reader = data[0] % 3;
  auto stream = fuzzing::StreamOver(data + 1, size - 1);
  std::shared_ptr<Picture> pic;
  switch (reader) {
    case 0:
      pic = Files::OpenPictureFromBinary(*stream);
      break;
    case 1:
      pic = Files::OpenPictureFromBinaryCompressed(*stream, Files::RunCheck::Tolerant);
      break;
    default:
      pic = Files::OpenPictureFromBinaryCompressed(*stream, Files::RunCheck::Strict);
      break;
  }
  if (!pic) return 0;
  fuzzing::Require(stream->Position() <= stream->Length());
  auto out = BinaryStream::InMemory();
  fuzzing::Require(Files::SavePictureToBinary(*pic, *out) && Files::SavePictureToBinaryCompressed(*pic, *out));
  out->SetPosition(0);
  auto plain = Files::OpenPictureFromBinary(*out);
  auto runs = Files::OpenPictureFromBinaryCompressed(*out, Files::RunCheck::Strict);
  fuzzing::Require(plain && runs && SamePixels(*plain, *pic) && SamePixels(*runs, *pic) && out->EndOfFile());
  return 0;
}
