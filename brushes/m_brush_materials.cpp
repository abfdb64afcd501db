// How the brush classifies the materials it is given. The tests run in a fixed
// order and the first that matches decides; whatever matches nothing is a colour.
#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "graphics/silhouettes.h"
#include "platform/folder_item.h"
#include "platform/object_2d.h"
#include "platform/variant_color.h"

namespace tessel {

void mBrush::TakeColor(const Variant& material) {
  if (auto file = material.As<FolderItem>()) {
    auto picture = file->OpenAsPicture();
    if (!picture) return;  // not a picture: the colour stays as it was
    colorFile = file;
    OriginalColor = picture;
    colorType = "file";
  } else if (auto picture = material.As<Picture>()) {
    OriginalColor = picture;
    colorType = "picture";
  } else if (auto gradient = material.As<mGradient>()) {
    colorType = "gradient";
    ColorGradient = gradient;
  } else {
    colorType = "color";
    FlatColor = ToColor(material);
  }
}

void mBrush::TakeTransparency(const Variant& material) {
  if (auto file = material.As<FolderItem>()) {
    auto picture = file->OpenAsPicture();
    if (!picture) return;
    OriginalTransparency = picture;
    transparencyType = "file";
  } else if (auto picture = material.As<Picture>()) {
    OriginalTransparency = picture;
    transparencyType = "picture";
  } else if (auto gradient = material.As<mGradient>()) {
    transparencyType = "gradient";
    TransparencyGradient = gradient;
  } else {
    transparencyType = "color";
    FlatTransparency = ToColor(material);
  }
}

void mBrush::TakeTexture(const Variant& material) {
  if (auto file = material.As<FolderItem>()) {
    auto picture = file->OpenAsPicture();
    if (!picture) return;
    OriginalTexture = picture;
    textureType = "file";
  } else if (auto picture = material.As<Picture>()) {
    OriginalTexture = picture;
    textureType = "picture";
  } else {
    textureType = "color";
    FlatTexture = ToColor(material);
  }
}

void mBrush::TakeShape(const Variant& shape) {
  std::shared_ptr<Picture> silhouette;
  Variant kept = shape;
  std::string kind;
  if (auto file = shape.As<FolderItem>()) {
    silhouette = file->OpenAsPicture();
    kept = silhouette;
    kind = "picture";
  } else if (auto polygon = shape.As<mPolygon>()) {
    silhouette = Globals::MakeAPictureFromPoly(*polygon);
    kind = "polygon";
  } else if (auto vector = shape.As<Object2D>()) {
    silhouette = Globals::MakeAPictureFromObject2D(*vector);
    kind = "object2d";
  } else if (auto picture = shape.As<Picture>()) {
    silhouette = picture;
    kind = "picture";
  }
  // Nothing of a listed kind, or no silhouette: the shape stays as it was.
  if (!silhouette) return;
  OriginalShape = silhouette;
  shapeType = kind;
  theShape = kept;
  sizex = silhouette->Width();
  sizey = silhouette->Height();
}

}  // namespace tessel
