#include "brushes/m_brush.h"

#include <utility>

#include "brushes/m_brush_glue_cache.h"
#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "brushes/m_shape.h"
#include "graphics/shape_copying.h"
#include "platform/files/folder_item.h"
#include "platform/shapes/oval_shape.h"

namespace tessel {

// Everything a change may touch, so a change whose glue fails can be taken back.
struct mBrush::Saved {
  std::shared_ptr<Picture> OriginalColor, OriginalShape, OriginalTexture, OriginalTransparency;
  std::int32_t sizex, sizey;
  std::string colorType, shapeType, transparencyType, textureType;
  Color FlatColor, FlatTexture, FlatTransparency;
  std::shared_ptr<mGradient> ColorGradient, TransparencyGradient;
  Variant theShape;
  std::shared_ptr<FolderItem> colorFile;
};

Variant mBrush::DefaultShape() {
  auto oval = std::make_shared<OvalShape>();
  oval->Width = kDefaultSide;
  oval->Height = kDefaultSide;
  oval->X = 0;
  oval->Y = 0;
  return oval;
}

mBrush::mBrush() : cache_(std::make_unique<GlueCache>()) { ChangeShape(DefaultShape()); }

mBrush::~mBrush() = default;

mBrush::Saved mBrush::Save() const {
  return Saved{OriginalColor, OriginalShape, OriginalTexture,  OriginalTransparency, sizex,
               sizey,         colorType,     shapeType,        transparencyType,     textureType,
               FlatColor,     FlatTexture,   FlatTransparency, ColorGradient,        TransparencyGradient,
               theShape,      colorFile};
}

void mBrush::Restore(const Saved& s) {
  OriginalColor = s.OriginalColor;
  OriginalShape = s.OriginalShape;
  OriginalTexture = s.OriginalTexture;
  OriginalTransparency = s.OriginalTransparency;
  sizex = s.sizex;
  sizey = s.sizey;
  colorType = s.colorType;
  shapeType = s.shapeType;
  transparencyType = s.transparencyType;
  textureType = s.textureType;
  FlatColor = s.FlatColor;
  FlatTexture = s.FlatTexture;
  FlatTransparency = s.FlatTransparency;
  ColorGradient = s.ColorGradient;
  TransparencyGradient = s.TransparencyGradient;
  theShape = s.theShape;
  colorFile = s.colorFile;
}

bool mBrush::GlueOrRestore(const Saved& before) {
  if (GlueAllTogether()) return true;
  Restore(before);
  return false;
}

bool mBrush::Change(bool (mBrush::*take)(const Variant&), const Variant& material) {
  const Saved before = Save();
  const bool taken = (this->*take)(material);
  return GlueOrRestore(before) && taken;
}

bool mBrush::ChangeColor(const Variant& material) { return Change(&mBrush::TakeColor, material); }
bool mBrush::ChangeTexture(const Variant& material) { return Change(&mBrush::TakeTexture, material); }
bool mBrush::ChangeTransparency(const Variant& material) { return Change(&mBrush::TakeTransparency, material); }
void mBrush::ChangeShape(const Variant& shape) { Change(&mBrush::TakeShape, shape); }

void mBrush::ChangeColorSharing(Color colour, SharedFlatGlue& shared) {
  // A flat colour changes only these two, so they are all a failed glue puts back;
  // saving everything would touch every material of a brush that may be long cold.
  const std::string kind = colorType;
  const Color flat = FlatColor;
  TakeColor(Variant(colour));
  if (!Glue(&shared)) {
    colorType = kind;
    FlatColor = flat;
  }
}

void mBrush::ChangeSize(std::int32_t width, std::int32_t height) {
  const Saved before = Save();
  if (width > 0) sizex = width;
  if (height > 0) sizey = height;
  GlueOrRestore(before);
}

void mBrush::Make(const Variant& shape, std::shared_ptr<Picture> colour, std::shared_ptr<Picture> transparency,
                  std::shared_ptr<Picture> texture) {
  const Saved before = Save();
  if (colour) TakeColor(colour);
  if (transparency) TakeTransparency(transparency);
  if (texture) TakeTexture(texture);
  TakeShape(shape);
  GlueOrRestore(before);
}

namespace {

// A new picture of p's size with p drawn into it (through p's mask); empty when it
// cannot be made.
std::shared_ptr<Picture> CopyOf(const std::shared_ptr<Picture>& p) {
  if (!p) return nullptr;
  auto copy = Picture::New(p->Width(), p->Height());
  if (copy) copy->GetGraphics().DrawPicture(*p, 0, 0);
  return copy;
}

// The source's shape as a new object of its own.
Variant CopyOfShape(const Variant& shape) {
  if (auto polygon = shape.As<mPolygon>()) {
    auto copy = std::make_shared<mPolygon>();
    copy->copy(*polygon);
    return copy;
  }
  if (auto vector = shape.As<Object2D>()) return Globals::CopyObject2D(*vector);
  if (auto picture = shape.As<Picture>()) return CopyOf(picture);
  return Variant();
}

}  // namespace

void mBrush::CopyBrush(const mBrush& source) {
  const Saved before = Save();
  if (auto colour = CopyOf(source.GetColor())) TakeColor(colour);
  if (auto transparency = CopyOf(source.GetTransparency())) TakeTransparency(transparency);
  if (auto texture = CopyOf(source.GetTexture())) TakeTexture(texture);
  // A picture shape is copied too, and the copy is always glued, so its dab shows
  // the copied materials at once.
  TakeShape(CopyOfShape(source.GetShape()));
  x = source.x;
  y = source.y;
  GlueOrRestore(before);
  TakeDabMaskKeyOf(source);
}

std::function<void()> mBrush::PutBackAsNow() {
  return [this, saved = Save(), glued = dab] {
    Restore(saved);
    dab = glued;
    // The kept flat dab is the one replaced: a later glue makes its own.
    cache_->flatDab = {};
  };
}

void mBrush::Setxy(std::int32_t newX, std::int32_t newY) {
  x = newX;
  y = newY;
}

void mBrush::RotateShape(std::int32_t degrees) {
  mShape turned(theShape);
  turned.ChangeRotation(degrees);
  ChangeShape(turned.GetShape());
}

}  // namespace tessel
