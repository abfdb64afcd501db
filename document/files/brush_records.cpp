#include "document/files/brush_records.h"

#include <cstdint>

#include "document/files/abandoned_record.h"
#include "document/files/picture_records.h"
#include "document/files/shape_records.h"
#include "graphics/shape_rasterising.h"
#include "platform/runtime/memory_budget.h"

namespace tessel::Files {

bool HasBrushRecord(const mBrush& brush) {
  return HasShapeRecord(brush.GetShape()) && brush.GetColor() && brush.GetTransparency() && brush.GetTexture();
}

namespace {

// The record's tail, after its three pictures: the brush's position.
struct BrushTail {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

void WriteTail(const mBrush& brush, BinaryStream& stream) {
  stream.WriteShort(static_cast<std::int16_t>(brush.x));
  stream.WriteShort(static_cast<std::int16_t>(brush.y));
}

BrushTail ReadTail(BinaryStream& stream) {
  BrushTail tail;
  tail.x = stream.ReadShort();
  tail.y = stream.ReadShort();
  return tail;
}

// The silhouette a new brush made with the shape is glued at: the shape's own, or,
// for a shape without one (a figure of no curves, an oval of no size), the
// default disc the brush keeps, and is written with.
PixelSize GluedSize(const Variant& shape) {
  const PixelSize silhouette = Globals::SilhouetteSize(shape);
  if (Picture::SizeAllowed(silhouette.width, silhouette.height)) return silhouette;
  return {mBrush::kDefaultSide, mBrush::kDefaultSide};
}

// Whether the memory that can be had holds the brush whose shape is read and whose
// three pictures follow: their sizes are read ahead from the records' headers
// without allocating. A few bytes of runs may declare pictures of any size. A brush
// that does not fit is passed over to the end of its record, so a library goes on
// with the next; otherwise the stream is put back. Records that cannot be read are
// left to the readers.
bool RoomForBrush(BinaryStream& stream, const Variant& shape) {
  const std::int64_t start = stream.Position();
  std::int64_t bytes = 0;
  for (int i = 0; i < 3; ++i) {
    const auto size = SkipPictureFromBinaryCompressed(stream);
    if (!size) return stream.SetPosition(start);
    bytes += 4 * std::int64_t(size->width) * size->height;
  }
  const PixelSize glued = GluedSize(shape);
  bytes += mBrush::GluingCost(glued.width, glued.height);
  if (!MemoryFits(bytes)) {
    ReadTail(stream);
    return false;
  }
  return stream.SetPosition(start);
}

}  // namespace

bool SaveBrushToBinary(const mBrush& brush, BinaryStream& stream) {
  if (!HasBrushRecord(brush)) return false;
  // The pictures' sizes fit the record's header (a picture side is at most 32768).
  SaveShapeToBinary(brush.GetShape(), stream);
  SavePictureToBinaryCompressed(*brush.GetColor(), stream);
  SavePictureToBinaryCompressed(*brush.GetTransparency(), stream);
  SavePictureToBinaryCompressed(*brush.GetTexture(), stream);
  WriteTail(brush, stream);
  return true;
}

std::shared_ptr<mBrush> OpenBrushFromBinary(BinaryStream& stream) {
  Variant shape = OpenShapeFromBinary(stream);
  if (stream.ReadError()) return nullptr;
  // A shape of a kind this program does not know: the brush keeps its default.
  if (shape.IsNil()) shape = mBrush::DefaultShape();
  if (!RoomForBrush(stream, shape)) return nullptr;
  auto colour = OpenPictureFromBinaryCompressed(stream);
  auto transparency = colour ? OpenPictureFromBinaryCompressed(stream) : nullptr;
  auto texture = transparency ? OpenPictureFromBinaryCompressed(stream) : nullptr;
  if (!texture) {
    AbandonRecord(stream);
    return nullptr;
  }
  const BrushTail tail = ReadTail(stream);
  if (stream.ReadError()) return nullptr;
  auto brush = std::make_shared<mBrush>();
  brush->Setxy(tail.x, tail.y);
  brush->Make(shape, std::move(colour), std::move(transparency), std::move(texture));
  return brush;
}

}  // namespace tessel::Files
