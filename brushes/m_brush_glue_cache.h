#pragma once
// The brush's working pictures between glues. A random switch glues once per dab,
// usually changing one material only; the pictures of the others are kept, keyed
// by what they were made from, and reused while their pixels would come out the
// same. Every key holds its source and checks its generation, so a picture that
// was drawn into since (by the brush's holders, too) is made again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"

namespace tessel {

// A w x h picture filled with one colour.
class FlatPicture {
 public:
  // The kept picture when it still is this colour and size, else a new one (or
  // the kept one refilled, when reuse allows and nobody else holds it); empty when
  // it cannot be made.
  std::shared_ptr<Picture> Get(Color colour, int w, int h, bool reuse);
  // Keeps picture, filled with colour by someone else, as if Get had made it.
  void Adopt(std::shared_ptr<Picture> picture, Color colour);

 private:
  std::shared_ptr<Picture> picture_;
  std::uint64_t generation_ = 0;
  Color colour_;
};

// A w x h picture painted with a gradient, kept while the gradient's values stay
// (a holder may change the gradient object it handed over at any time).
class GradientPicture {
 public:
  // Empty when the picture cannot be made; white when there is no gradient.
  std::shared_ptr<Picture> Get(const std::shared_ptr<mGradient>& gradient, int w, int h);

 private:
  std::shared_ptr<Picture> picture_;
  std::uint64_t generation_ = 0;
  // The gradient's values when it was painted (after the painter's own changes).
  std::shared_ptr<mGradient> painted_;
};

// A w x h picture made from a source picture by a drawing routine (stretching,
// tiling), kept while the source and its mask are unchanged.
class DrawnPicture {
 public:
  using Draw = std::function<void(Picture& target, const Picture& source)>;
  // A null source draws nothing: the result stays white.
  std::shared_ptr<Picture> Get(const std::shared_ptr<Picture>& source, int w, int h, const Draw& draw);

 private:
  std::shared_ptr<Picture> source_;
  std::uint64_t sourceGeneration_ = 0;
  std::uint64_t sourceMaskGeneration_ = 0;
  const Picture* sourceMask_ = nullptr;
  std::shared_ptr<Picture> picture_;
  std::uint64_t generation_ = 0;
};

// The picture of a colour or transparency material of any kind, at the dab's size:
// the flat colour filled, the gradient painted, or the material's picture stretched.
struct MaterialPictures {
  std::shared_ptr<Picture> Get(const std::string& kind, Color flat, const std::shared_ptr<mGradient>& gradient,
                               const std::shared_ptr<Picture>& original, int w, int h);

  FlatPicture flatPicture;
  GradientPicture gradientPicture;
  DrawnPicture stretchedPicture;
};

struct mBrush::GlueCache {
  MaterialPictures colour, transparency;
  // The flat texture's picture, made when the texture is asked for.
  FlatPicture flatTexture;
  DrawnPicture shape, tiledTexture;
  // A material as it was when the last mask was worked out: a picture and its mask
  // (without keeping it alive, so the caches above may still refill it in place) or
  // a flat colour.
  struct Input {
    std::weak_ptr<Picture> picture;
    const Picture* at = nullptr;
    std::uint64_t generation = 0;
    const Picture* mask = nullptr;
    std::uint64_t maskGeneration = 0;
    bool flat = false;
    Color colour;
    bool Same(const std::shared_ptr<Picture>& p, Color c) const;
    void Set(const std::shared_ptr<Picture>& p, Color c);
  };
  // The last dab mask worked out, copied into the next dab while the transparency,
  // shape and texture it came from stay the same.
  Input maskTransparency, maskShape, maskTexture;
  std::shared_ptr<Picture> dabMask;
  std::uint64_t dabMaskGeneration = 0;
  std::shared_ptr<const DabMaskKey> dabMaskKey;
  // The dab the last glue gave the brush when its colour was flat: gluing again
  // with the same colour and a kept mask would make its bytes again, while neither
  // it nor its mask was drawn into since.
  struct FlatDab {
    const Picture* dab = nullptr;
    std::uint64_t generation = 0, maskGeneration = 0;
    Color colour;
    bool Current(const std::shared_ptr<Picture>& now, Color flat) const;
    void Set(const std::shared_ptr<Picture>& glued, Color flat);
  } flatDab;
  // A row of a transparency with a mask of its own, drawn through it over white
  // for the mask's working. Kept between glues.
  std::vector<std::uint32_t> transparencyRow;

  // The three materials a dab's mask is worked out from, at the dab's size: a
  // picture, or none for a flat material, whose colour then counts.
  struct MaskMaterials {
    std::shared_ptr<Picture> transparency, texture, shape;
    Color flatTransparency, flatTexture;
  };
  // The brush's transparency, texture and shape at w x h; false when one of them
  // cannot be made.
  bool TakeMaskMaterials(const mBrush& brush, int w, int h, MaskMaterials& out);
  // Whether the last mask worked out is still what the materials make at w x h.
  bool MaskKept(const MaskMaterials& m, int w, int h) const;
  // A new w x h dab: the colour's pixels (the flat colour when there is no colour
  // picture) with its mask, copied from the kept one or worked out. Empty when it
  // cannot be made.
  std::shared_ptr<Picture> NewDab(const MaskMaterials& m, const std::shared_ptr<Picture>& colour, Color flat,
                                  bool maskKept, int w, int h);
  // The mask pass: works the mask out of the materials into every pixel of mask,
  // and keeps it, with what it came from, for the next glue.
  void WorkOutMask(const MaskMaterials& m, const std::shared_ptr<Picture>& mask, int w, int h);
};

}  // namespace tessel
