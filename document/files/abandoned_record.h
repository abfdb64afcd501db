#pragma once

namespace tessel {
class BinaryStream;
}

namespace tessel::Files {

// Gives up on a record whose end cannot be found (a picture refused before its runs
// are read, points the stream cannot hold): what is left is consumed as a read past
// the end consumes it, so a reader of records after it stops rather than taking the
// rest of this one for records.
void AbandonRecord(BinaryStream& stream);

}  // namespace tessel::Files
