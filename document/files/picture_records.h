#pragma once
// The two picture records every binary file of the program is built from. Both
// start with the width minus one and the height minus one as big-endian Int16; the
// plain record then holds red, green and blue bytes for every pixel in row order,
// the run-length record runs of red, green, blue and an Int32 count that go on
// across row ends. Neither holds a mask or a resolution.

#include <memory>
#include <optional>

#include "platform/files/binary_stream.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_rect.h"

namespace tessel::Files {

// How a run-length reader treats runs its writer never makes: a count below 1 and
// a run reaching past the last pixel. Tolerant reads them (such a run colours one
// pixel; an over-long run is cut at the last pixel); Strict refuses the record.
enum class RunCheck { Tolerant, Strict };

// Append one record at the stream's position. False, with nothing written, for a
// picture whose size the Int16 header cannot hold.
bool SavePictureToBinary(const Picture& pic, BinaryStream& stream);
bool SavePictureToBinaryCompressed(const Picture& pic, BinaryStream& stream);

// Read one record from the stream's position into a new picture and leave the
// stream right behind it. Empty, without allocating, for a size below 1 or over the
// picture limit, or for a record the stream does not hold whole; empty, too, when
// the picture cannot be made.
std::shared_ptr<Picture> OpenPictureFromBinary(BinaryStream& stream);
std::shared_ptr<Picture> OpenPictureFromBinaryCompressed(BinaryStream& stream, RunCheck check = RunCheck::Tolerant);

// The size a record declares, with the stream left right behind the record, for
// a record the matching reader would read; allocates nothing. Empty, the stream
// somewhere in the record, for one it would refuse as damaged or too large.
std::optional<PixelSize> SkipPictureFromBinary(BinaryStream& stream);
std::optional<PixelSize> SkipPictureFromBinaryCompressed(BinaryStream& stream, RunCheck check = RunCheck::Tolerant);

// Reads a run-length record into the top-left corner of into, clipped to it; what
// the record does not cover keeps its pixels. False on the same grounds as above,
// and then into is as it was.
bool ReadPictureFromBinaryCompressedInto(BinaryStream& stream, Picture& into, RunCheck check);

// Reads a run-length record over the whole of into: its runs into the top-left
// corner, clipped, and white where it does not reach, so a successful read writes
// every pixel (into may be a picture made unfilled). Refuses what the reader above
// refuses, but checks each run as it lays it: after false into holds part of the
// record, and the caller drops it.
bool ReadPictureFromBinaryCompressedOver(BinaryStream& stream, Picture& into, RunCheck check);

}  // namespace tessel::Files
