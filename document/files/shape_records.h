#pragma once
// The shape record: a big-endian Int16 kind tag, then Int16 fields of that kind.
//
//   0 FigureShape     last curve index n, then per curve Order, Segments, X, Y, X2,
//                     Y2, control point 0 when Order is above 0, control point 1
//                     when it is 2
//   1 mPolygon        last index n of points, then points(1) to points(n)
//   2 OvalShape       Width, Height, Rotation (whole radians)
//   3 RoundRectShape  Width, Height
//   4 RectShape       Width, Height
//
// Geometry is truncated to whole numbers and keeps its low 16 bits; positions,
// colours, fills, borders and corner sizes are not stored.

#include "platform/files/binary_stream.h"
#include "platform/runtime/variant.h"

namespace tessel::Files {

// Whether the value has a shape record: a figure of 1 to 32768 curves, a polygon of
// at least two points whose last index fits an Int16, any oval, rounded rectangle
// or rectangle. Pictures, empty figures and polygons, and anything else have none.
bool HasShapeRecord(const Variant& shape);

// Appends the value's shape record; false, writing nothing, for a value without one,
// so the records after it stay readable.
bool SaveShapeToBinary(const Variant& shape, BinaryStream& stream);

// Reads one shape record into a new shape. Nil for a tag outside 0 to 4 (only the
// tag is read), for a polygon of no whole point and for a record the stream does
// not hold whole.
Variant OpenShapeFromBinary(BinaryStream& stream);

}  // namespace tessel::Files
