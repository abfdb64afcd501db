// How each kind of material becomes a thumbnail cell.
#include <algorithm>

#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "document/m_pic.h"
#include "graphics/gradient_painting.h"
#include "graphics/shape_rasterising.h"
#include "materials/m_material_control.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/object_2d.h"

namespace tessel {
namespace {

// The picture an item is drawn from into a cell of side x side pixels; empty when
// it has none or it cannot be made. A picture file is read at about the cell's size.
std::shared_ptr<Picture> SourceOf(const Variant& v, int side) {
  if (auto file = v.As<FolderItem>()) return file->OpenAsThumbnail(side);
  if (auto picture = v.As<Picture>()) return picture;
  // A stored selection shows its dab, drawn through the dab's mask onto white.
  if (auto brush = v.As<mBrush>()) return brush->dab;
  // A shape is drawn at the cell's size, however large it is.
  if (v.Is<mPolygon>() || v.Is<Object2D>()) return Globals::MakeAThumbnailFromShape(v, side);
  if (auto gradient = v.As<mGradient>()) return Globals::MakeAPictureFromGradient(*gradient, 100, 100);
  return nullptr;
}

}  // namespace

void mMaterialControl::SetPicSource(const Variant& v) {
  if (!pic) return;
  if (v.IsColor()) {
    pic->colorize(v.ColorValue());
    return;
  }
  // An item without a picture shows an empty cell, never the one rendered before.
  if (auto source = SourceOf(v, std::max(pic->Width(), pic->Height())))
    pic->scalepic(*source);
  else
    pic->clear();
}

}  // namespace tessel
