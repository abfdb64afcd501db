#pragma once
// The brush record: the shape record of the brush's shape, its colour, transparency
// and texture pictures as run-length picture records, then x and y as Int16.
// Everything else of the brush is rebuilt by gluing when the record is read.

#include <memory>

#include "brushes/m_brush.h"
#include "platform/files/binary_stream.h"

namespace tessel::Files {

// Whether the brush has a record: its shape has a shape record and its three
// material pictures exist.
bool HasBrushRecord(const mBrush& brush);

// Appends the brush record; false, writing nothing, for a brush without one (a
// picture shape, say), so the records after it stay readable.
bool SaveBrushToBinary(const mBrush& brush, BinaryStream& stream);

// Reads a brush record into a new brush at the stored position, glued from the
// stored shape and pictures. Empty when the shape, a picture or the position cannot
// be read.
std::shared_ptr<mBrush> OpenBrushFromBinary(BinaryStream& stream);

}  // namespace tessel::Files
