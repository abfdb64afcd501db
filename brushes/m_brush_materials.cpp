// How the brush classifies the materials it is given. The tests run in a fixed
// order and the first that matches decides; whatever matches nothing is a colour.
#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "brushes/material_kinds.h"
#include "graphics/shape_rasterising.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/variant_color.h"
#include "platform/runtime/memory_budget.h"
#include "platform/shapes/object_2d.h"

namespace tessel {
namespace {

// One colour, transparency or texture material, classified.
struct Classified {
  std::string kind;  // kFile, kPicture, kGradient or kColor of MaterialKinds; empty when refused
  std::shared_ptr<FolderItem> file;
  std::shared_ptr<Picture> picture;
  std::shared_ptr<mGradient> gradient;
  Color colour;
};

// A file that does not open as a picture is refused. Without gradients (a
// texture), a gradient falls through to the colours and reads as black.
Classified Classify(const Variant& material, bool gradients) {
  Classified c;
  if (auto file = material.As<FolderItem>()) {
    c.picture = file->OpenAsPicture();
    if (c.picture) {
      c.kind = MaterialKinds::kFile;
      c.file = file;
    }
  } else if (auto picture = material.As<Picture>()) {
    c.kind = MaterialKinds::kPicture;
    c.picture = picture;
  } else if (auto gradient = material.As<mGradient>(); gradient && gradients) {
    c.kind = MaterialKinds::kGradient;
    c.gradient = gradient;
  } else {
    c.kind = MaterialKinds::kColor;
    c.colour = ToColor(material);
  }
  return c;
}

}  // namespace

bool mBrush::TakeColor(const Variant& material) {
  Classified c = Classify(material, true);
  if (c.kind.empty()) return false;  // the colour stays as it was
  colorType = c.kind;
  if (c.file) colorFile = c.file;
  if (c.picture) OriginalColor = c.picture;
  if (c.gradient) ColorGradient = c.gradient;
  if (c.kind == MaterialKinds::kColor) FlatColor = c.colour;
  return true;
}

bool mBrush::TakeTransparency(const Variant& material) {
  Classified c = Classify(material, true);
  if (c.kind.empty()) return false;
  transparencyType = c.kind;
  if (c.picture) OriginalTransparency = c.picture;
  if (c.gradient) TransparencyGradient = c.gradient;
  if (c.kind == MaterialKinds::kColor) FlatTransparency = c.colour;
  return true;
}

bool mBrush::TakeTexture(const Variant& material) {
  Classified c = Classify(material, false);
  if (c.kind.empty()) return false;
  textureType = c.kind;
  if (c.picture) OriginalTexture = c.picture;
  if (c.kind == MaterialKinds::kColor) FlatTexture = c.colour;
  return true;
}

std::int64_t mBrush::GluingCost(std::int64_t width, std::int64_t height) {
  // The silhouette; the colour, transparency, shape and texture at the dab's size,
  // the last two and the dab with masks; the premultiplied forms that drawing
  // through those masks caches; and the flat texture's copy.
  constexpr std::int64_t kPictures = 14;
  return kPictures * 4 * width * height;
}

bool mBrush::TakeShape(const Variant& shape) {
  // A vector shape or polygon is weighed by its silhouette's size before anything
  // of that size is made: a few numbers may describe a shape of any size.
  if (const PixelSize size = Globals::SilhouetteSize(shape);
      Picture::SizeAllowed(size.width, size.height) && !AllocationFits(GluingCost(size.width, size.height)))
    return false;
  std::shared_ptr<Picture> silhouette;
  Variant kept = shape;
  std::string kind;
  if (auto file = shape.As<FolderItem>()) {
    silhouette = file->OpenAsPicture();
    kept = silhouette;
    kind = MaterialKinds::kPicture;
  } else if (auto polygon = shape.As<mPolygon>()) {
    silhouette = Globals::MakeAPictureFromPoly(*polygon);
    kind = MaterialKinds::kPolygon;
  } else if (auto vector = shape.As<Object2D>()) {
    silhouette = Globals::MakeAPictureFromObject2D(*vector, &silhouettes_);
    kind = MaterialKinds::kObject2D;
  } else if (auto picture = shape.As<Picture>()) {
    silhouette = picture;
    kind = MaterialKinds::kPicture;
  }
  // Nothing of a listed kind, or no silhouette: the shape stays as it was.
  if (!silhouette) return false;
  OriginalShape = silhouette;
  shapeType = kind;
  theShape = kept;
  sizex = silhouette->Width();
  sizey = silhouette->Height();
  return true;
}

}  // namespace tessel
