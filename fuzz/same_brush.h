#pragma once
// Whether two brushes are the same brush as far as a brush record holds one: the
// same x and y, the same shape record, and colour, transparency and texture
// pictures of the same size and pixels. Nothing else is compared, for sound
// reasons: the rest of a brush (its dab, size, material kinds, flat colours,
// gradients, name) is glued anew from these when a record is read, and a shape keeps
// more than its record (its position, colours, a rectangle's rotation), so two
// shapes of one record may differ there.

#include <memory>
#include <string>

#include "brushes/m_brush.h"
#include "document/files/shape_records.h"
#include "fuzz_support.h"

namespace tessel::fuzzing {

inline std::string ShapeRecord(const Variant& shape) {
  return BytesWritten([&](BinaryStream& stream) { Files::SaveShapeToBinary(shape, stream); });
}

inline bool SamePicture(const std::shared_ptr<Picture>& a, const std::shared_ptr<Picture>& b) {
  return a && b && SamePixels(*a, *b);
}

inline bool SameBrush(const mBrush& a, const mBrush& b) {
  return a.x == b.x && a.y == b.y && ShapeRecord(a.GetShape()) == ShapeRecord(b.GetShape()) &&
         SamePicture(a.GetColor(), b.GetColor()) && SamePicture(a.GetTransparency(), b.GetTransparency()) &&
         SamePicture(a.GetTexture(), b.GetTexture());
}

}  // namespace tessel::fuzzing
