#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "brushes/material_kinds.h"
#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"
#include "platform/shapes/silhouette_canvas.h"

namespace tessel {

class FolderItem;
class mGradient;

// Stands for the bytes of a dab mask as it was worked out: masks given the same key
// (each as it was when given it) hold the same bytes.
struct DabMaskKey {};

// What brushes turned one flat colour may share of their glues: the colour picture
// and the last dab glued with it. Whoever turns many brushes the same colour keeps
// one (a mask layer turns all its shapes black); nothing outside mBrush reads it.
class SharedFlatGlue {
  friend class mBrush;
  Color colour_;
  std::shared_ptr<Picture> picture_, dab_;
  std::uint64_t pictureGeneration_ = 0, dabGeneration_ = 0, dabMaskGeneration_ = 0;
  std::shared_ptr<const DabMaskKey> dabMaskKey_;

  // Shares colour's picture and a dab glued with it, as they are now; key stands for
  // the dab mask's bytes, or is empty when none does.
  void Hold(Color colour, std::shared_ptr<Picture> picture, std::shared_ptr<Picture> dab,
            std::shared_ptr<const DabMaskKey> key);
};

// The unit of painting: a shape, a colour, a texture and a transparency glued into
// one masked picture, the dab. The dab's pixels are the colour; its mask is the
// texture seen through the shape seen through the transparency, so for grey
// materials the dab's opacity is the product of the three darknesses.
//
// Every change of a material, the shape or the size glues again at once, so a
// holder can always stamp the current dab. Each glue makes a new dab object: a
// holder of the previous one keeps it as it was.
//
// A material that cannot be had (a file that does not open as a picture, a shape
// without a silhouette, an empty picture, a size too large to allocate) is refused:
// the brush keeps what it had and stays glued.
class mBrush : public Object {
 public:
  // The side of the default brush's disc, which a new brush keeps through a shape it
  // cannot take (one without a silhouette).
  static constexpr std::int32_t kDefaultSide = 100;
  // A new kDefaultSide x kDefaultSide oval at (0, 0): the shape of the default brush,
  // and of a stored brush whose own shape cannot be read.
  static Variant DefaultShape();

  // The default brush: a red, fully opaque kDefaultSide x kDefaultSide disc.
  mBrush();
  mBrush(const mBrush&) = delete;
  mBrush& operator=(const mBrush&) = delete;
  ~mBrush() override;

  // The colour: a FolderItem (kind MaterialKinds::kFile, remembered in colorFile),
  // a Picture (kPicture), an mGradient (kGradient) or anything else taken as a colour
  // (kColor; an integer is &hRRGGBB, nothing is black). Then glues. False when the
  // material was refused (the brush as it was).
  virtual bool ChangeColor(const Variant& material);
  // Sets a side to width or height when it is above 0, then glues; the shape is
  // stretched to the new size.
  virtual void ChangeSize(std::int32_t width, std::int32_t height);
  // The texture: a FolderItem or Picture (tiled at its own size) or a colour.
  virtual bool ChangeTexture(const Variant& material);
  // The transparency: like the colour, without remembering the file.
  virtual bool ChangeTransparency(const Variant& material);
  // ChangeColor to a flat colour, taking the shared colour picture and dab instead
  // of making them when gluing would give the same pixels: the brush's shape,
  // transparency and texture unchanged since its last glue, and its last dab mask
  // byte for byte the shared dab's (known without comparing when both hold the key
  // of one worked-out mask). Otherwise glues and shares what it made. A shared dab
  // is never drawn into by its brushes, like any dab.
  void ChangeColorSharing(Color colour, SharedFlatGlue& shared);
  // The shape: a FolderItem or Picture (kind kPicture), an mPolygon (kPolygon)
  // or a vector shape (kObject2D); the size becomes that of its silhouette. Any
  // other value keeps the shape. Glues in every case.
  virtual void ChangeShape(const Variant& shape);

  // The bytes a brush holds for a shape whose silhouette is width x height pixels:
  // the silhouette and the pictures its dab is glued from, all of that size.
  static std::int64_t GluingCost(std::int64_t width, std::int64_t height);

  // The shape as it was given (a picture for a file), the very object.
  virtual Variant GetShape() const { return theShape; }
  // The material pictures themselves: a kPicture or kFile material's own
  // picture, the picture the last glue generated for a gradient one, or for a flat
  // one a picture of its colour at the brush's size (made when asked for and kept
  // while colour and size stay; empty only when it cannot be made).
  virtual std::shared_ptr<Picture> GetColor() const;
  virtual std::shared_ptr<Picture> GetTransparency() const;
  virtual std::shared_ptr<Picture> GetTexture() const;

  // Takes colour, transparency and texture as kPicture materials (an empty one
  // keeps that material), then the shape, and glues.
  virtual void Make(const Variant& shape, std::shared_ptr<Picture> colour, std::shared_ptr<Picture> transparency,
                    std::shared_ptr<Picture> texture);
  // Makes this brush a copy of source sharing no object with it: pixel copies of
  // its three material pictures (kPicture kinds), a copy of its shape (which sets
  // the size and glues) and its position.
  virtual void CopyBrush(const mBrush& source);
  // What puts the brush back as it is now, its materials, shape, size and dab, when
  // called: for a change this brush took that another refused. It glues nothing and
  // allocates nothing, so it may run as refused work unwinds.
  std::function<void()> PutBackAsNow();
  // Moves the brush; nothing is glued.
  virtual void Setxy(std::int32_t x, std::int32_t y);
  // Turns a vector shape to the given absolute angle and takes the result as the shape.
  virtual void RotateShape(std::int32_t degrees);

  // The glued brush: sizex x sizey colour pixels with a mask.
  std::shared_ptr<Picture> dab;
  std::string name;
  // The file of the last kFile colour.
  std::shared_ptr<FolderItem> colorFile;
  // Top-left corner of the dab in layer pixels.
  std::int32_t x = 0;
  std::int32_t y = 0;

 protected:
  // Rebuilds dab from the four materials; false, with nothing changed, when a
  // picture cannot be made.
  virtual bool GlueAllTogether();

  std::shared_ptr<Picture> OriginalColor;
  std::shared_ptr<Picture> OriginalShape;
  std::shared_ptr<Picture> OriginalTexture;
  std::shared_ptr<Picture> OriginalTransparency;
  std::int32_t sizex = 100;
  std::int32_t sizey = 100;
  std::string colorType = MaterialKinds::kColor;
  std::string shapeType = MaterialKinds::kObject2D;
  std::string transparencyType = MaterialKinds::kColor;
  std::string textureType = MaterialKinds::kColor;
  Color FlatColor = Color(255, 0, 0);
  std::shared_ptr<mGradient> ColorGradient;
  Color FlatTexture = Color(0, 0, 0);
  Color FlatTransparency = Color(0, 0, 0);
  std::shared_ptr<mGradient> TransparencyGradient;
  Variant theShape;
  // Colours are stretched (never tiled); textures are always tiled. Kept as the
  // brush's switches, read by nobody.
  bool tiledColor = false;
  bool tiledTexture = false;

 private:
  struct GlueCache;
  struct Saved;
  Saved Save() const;
  void Restore(const Saved& saved);
  // Glues; when that fails, puts back the materials saved before the change. Whether
  // it glued.
  bool GlueOrRestore(const Saved& before);
  // GlueAllTogether, taking from and giving to shared when there is one.
  bool Glue(SharedFlatGlue* shared);
  // Takes shared's colour picture and dab when they are what gluing with the kept
  // dab mask would make; false, with nothing changed, when they are not.
  bool TakeSharedGlue(SharedFlatGlue& shared, int w, int h);
  // After gluing a copy of source: when the copy's dab mask came out byte for byte
  // as the mask source last worked out, the copy takes that mask's key.
  void TakeDabMaskKeyOf(const mBrush& source);
  // Takes one material and glues, all or nothing; whether it was taken.
  bool Change(bool (mBrush::*take)(const Variant&), const Variant& material);

  // The classification of one material, without gluing. A material that cannot
  // be had leaves the brush as it was (false).
  bool TakeColor(const Variant& material);
  bool TakeTexture(const Variant& material);
  bool TakeTransparency(const Variant& material);
  bool TakeShape(const Variant& shape);

  // Working pictures kept between glues, so a glue whose inputs did not change
  // reuses their pixels instead of allocating and drawing them again.
  std::unique_ptr<GlueCache> cache_;
  // Where the silhouettes of vector shapes are drawn, one after another.
  SilhouetteCanvas silhouettes_;
};

}  // namespace tessel
