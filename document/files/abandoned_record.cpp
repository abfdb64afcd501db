/*
 * Skips to the stream's end, then reads one byte past it.
 */
#include "document/files/abandoned_record.h"

#include "platform/files/binary_stream.h"

namespace tessel::Files {

void AbandonRecord(BinaryStream& stream) {
  stream.SetPosition(stream.Length());
  stream.ReadUInt8();
}

}  // namespace tessel::Files
