#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "brushes/m_brush.h"
#include "document/m_undo_system.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_buffer.h"
#include "platform/runtime/variant.h"

namespace tessel {

class BinaryStream;

// A mask layer: a document-size picture (the layer object itself) whose pixels
// show only through the grey mask theMask, black showing and white hiding. The
// mask lives apart from the picture's own mask and joins the pixels only in the
// copies GetPicture and GetRect return. Each layer has its own undo ring.
//
// The mask is rendered from the layer's shapes, brushes whose dabs are drawn at
// their positions onto a white mask: a cut-out that shows the layer where a dab is
// opaque and partly where the dab's own mask is grey. The layer keeps the very
// brushes it is given, so callers hand it copies.
class mLayer : public Picture {
 public:
  // A new layer, hidden everywhere (its mask is white), with an undo ring of
  // undoLevels slots; empty when its pictures cannot be made.
  static std::shared_ptr<mLayer> New(int width, int height, std::int32_t undoLevels);
  // The same for OpenLayerFromBinary to fill, which writes every pixel of the layer,
  // its mask and its undo snapshot: they start unset, and a layer whose read fails
  // is to be dropped unused.
  static std::shared_ptr<mLayer> NewForReading(int width, int height, std::int32_t undoLevels);

  // Hides every pixel of the layer. Nothing to do when the mask is known to be
  // white still (a new layer's, or one erased and not drawn into since).
  void EraseMask();
  // A new picture of the layer's pixels carrying a copy of theMask as its mask.
  std::shared_ptr<Picture> GetPicture();
  // The same for one rectangle, grey (&h9E9E9E) where it lies outside the layer.
  std::shared_ptr<Picture> GetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  // The layer's raw pixels, the layer itself.
  Picture& GetPictureWithoutMask() { return *this; }
  // The layer record of the document file: the pixels, then theMask, as run-length
  // picture records.
  bool SaveLayerToBinary(BinaryStream& stream);
  // Reads a layer record into this layer's top-left corner, white where the record
  // does not reach, and makes the pixels the undo snapshot. False for a record the
  // stream does not hold whole and sound; the layer then holds part of it and is to
  // be dropped.
  bool OpenLayerFromBinary(BinaryStream& stream);
  // Its two halves, each reading one record from the stream's position: the pixels
  // and the mask. Each touches only what it reads, so the two may be read side by
  // side from streams of their own; whoever reads them so sets the undo snapshot
  // from the pixels after.
  bool ReadPixelsFromBinary(BinaryStream& stream);
  bool ReadMaskFromBinary(BinaryStream& stream);
  void SetVisible(bool b) { visible = b; }
  bool GetVisible() const { return visible; }

  // Turns the brush black (it glues again) and appends the brush itself; the mask
  // is not rendered. Shapes whose black dabs come out the same share one dab.
  void AddShape(const std::shared_ptr<mBrush>& brush);
  // The black glue the next shapes added may share. A recording that turned its
  // copies black as it kept them hands its glue over, so the copies are taken as
  // they are.
  void ShareBlackGlue(const SharedFlatGlue& glue) { blackDab_ = glue; }
  // Appends the brush itself, colour unchanged, and renders the mask.
  void AddShapeAndRender(const std::shared_ptr<mBrush>& brush);
  // Erases the mask, then draws every shape's dab into it at the shape's position,
  // in order, clipped to the layer. The pixels are not touched.
  void RenderMask();
  // Gives every shape the material and renders the mask again; a layer without
  // shapes (one read from a file) keeps its mask.
  void ChangeAllTransparencies(const Variant& transparency);
  void ChangeAllTextures(const Variant& texture);
  // The shape at index (from 0), the very brush; empty outside the list.
  std::shared_ptr<mBrush> GetShape(std::int32_t index) const;
  // The index of the last shape: -1 when there are none.
  std::int32_t GetNumberOfShapes() const;
  // Hand the material to one shape; the mask is not rendered.
  void ChangeShape(std::int32_t index, const Variant& shape);
  void ChangeTransparency(std::int32_t index, const Variant& transparency);
  // White pixels, a white mask, no shapes and nothing to undo.
  void Clear();
  // Lets go of the shapes from index count on, as a replay refused part way takes
  // back what it added; allocates nothing, and the mask is rendered by the next
  // RenderMask.
  void DropShapesFrom(std::size_t count) noexcept;
  std::size_t ShapeCount() const noexcept { return shapes.size(); }

  std::shared_ptr<mUndoSystem> undo;
  std::shared_ptr<Picture> theMask;
  bool visible = true;

 protected:
  // The shapes in drawing order, from index 0.
  std::vector<std::shared_ptr<mBrush>> shapes;

  // Gives every shape the material through one of its Change operations, then
  // renders the mask; nothing at all without shapes.
  void ChangeEveryShape(bool (mBrush::*change)(const Variant&), const Variant& material);

  friend class Picture;
  mLayer(int width, int height, PixelBuffer&& pixels);

 private:
  // The mask as it was when last known all white: erasing a mask of 12 million
  // pixels costs more than rendering a thousand dabs into it.
  std::weak_ptr<const Picture> whiteMask_;
  std::uint64_t whiteMaskGeneration_ = 0;
  // The black dab the last shape added was given, for the next ones to share: a
  // recording's shapes are mostly one brush at many places.
  SharedFlatGlue blackDab_;
  void NoteMaskWhite();
  bool MaskKnownWhite() const;
};

}  // namespace tessel
