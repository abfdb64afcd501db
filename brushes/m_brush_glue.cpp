// Gluing the four materials into the dab.
#include <cstring>
#include <utility>

#include "brushes/m_brush.h"
#include "brushes/m_brush_glue_cache.h"
#include "brushes/m_gradient.h"
#include "graphics/gradient_painting.h"
#include "graphics/tiling.h"

namespace tessel {

void FlatPicture::Adopt(std::shared_ptr<Picture> picture, Color colour) {
  picture_ = std::move(picture);
  colour_ = colour;
  generation_ = picture_->Generation();
}

std::shared_ptr<Picture> FlatPicture::Get(Color colour, int w, int h, bool reuse) {
  const bool kept = picture_ && picture_->Width() == w && picture_->Height() == h;
  if (kept && colour == colour_ && picture_->Generation() == generation_) return picture_;
  if (!(kept && reuse && picture_.use_count() == 1)) picture_ = Picture::New(w, h);
  if (!picture_) return nullptr;
  Graphics& g = picture_->GetGraphics();
  g.ForeColor = colour;
  g.FillRect(0, 0, w, h);
  colour_ = colour;
  generation_ = picture_->Generation();
  return picture_;
}

namespace {

bool SameValues(const mGradient& a, const mGradient& b) {
  return a.type == b.type && a.x == b.x && a.y == b.y && a.color1 == b.color1 && a.color2 == b.color2 &&
         a.slope == b.slope;
}

}  // namespace

std::shared_ptr<Picture> GradientPicture::Get(const std::shared_ptr<mGradient>& gradient, int w, int h) {
  if (picture_ && picture_->Width() == w && picture_->Height() == h && picture_->Generation() == generation_ &&
      gradient && painted_ && SameValues(*gradient, *painted_))
    return picture_;
  auto picture = Picture::New(w, h);
  if (!picture) return nullptr;
  if (gradient) {
    Globals::MakeGradient(*picture, *gradient);
    if (!painted_) painted_ = std::make_shared<mGradient>();
    painted_->copy(*gradient);
  } else {
    painted_.reset();
  }
  picture_ = picture;
  generation_ = picture->Generation();
  return picture_;
}

std::shared_ptr<Picture> DrawnPicture::Get(const std::shared_ptr<Picture>& source, int w, int h, const Draw& draw) {
  const Picture* mask = source && source->HasMask() ? source->Mask().get() : nullptr;
  const std::uint64_t maskGeneration = mask ? mask->Generation() : 0;
  const bool kept = picture_ && picture_->Width() == w && picture_->Height() == h;
  if (kept && picture_->Generation() == generation_ && source == source_ &&
      (!source ||
       (source->Generation() == sourceGeneration_ && mask == sourceMask_ && maskGeneration == sourceMaskGeneration_)))
    return picture_;
  if (kept && picture_.use_count() == 1) {
    picture_->GetGraphics().ClearRect(0, 0, w, h);
  } else {
    picture_ = Picture::New(w, h);
    if (!picture_) return nullptr;
  }
  if (source) draw(*picture_, *source);
  source_ = source;
  sourceGeneration_ = source ? source->Generation() : 0;
  sourceMask_ = mask;
  sourceMaskGeneration_ = maskGeneration;
  generation_ = picture_->Generation();
  return picture_;
}

namespace {

void DrawStretched(Picture& target, const Picture& source) {
  target.GetGraphics().DrawPicture(source, 0, 0, target.Width(), target.Height(), 0, 0, source.Width(),
                                   source.Height());
}

void DrawTiled(Picture& target, const Picture& source) { Globals::TilePicture(target, source); }

// Clears the picture's mask (made on first use) and draws source into it at the
// origin, through source's own mask. False when the mask cannot be made.
bool DrawIntoMask(Picture& picture, const Picture& source) {
  auto mask = picture.Mask();
  if (!mask) return false;
  mask->GetGraphics().ClearRect(0, 0, picture.Width(), picture.Height());
  mask->GetGraphics().DrawPicture(source, 0, 0);
  return true;
}

}  // namespace

std::shared_ptr<Picture> MaterialPictures::Get(const std::string& kind, Color flat,
                                               const std::shared_ptr<mGradient>& gradient,
                                               const std::shared_ptr<Picture>& original, int w, int h) {
  if (kind == "color") return flatPicture.Get(flat, w, h, false);
  if (kind == "gradient") return gradientPicture.Get(gradient, w, h);
  return stretchedPicture.Get(original, w, h, DrawStretched);
}

bool mBrush::GlueAllTogether() { return Glue(nullptr); }

bool mBrush::Glue(SharedFlatGlue* shared) {
  const int w = sizex, h = sizey;
  if (!Picture::SizeAllowed(w, h)) return false;
  GlueCache& cache = *cache_;

  // The transparency, always stretched.
  auto transparency =
      cache.transparency.Get(transparencyType, FlatTransparency, TransparencyGradient, OriginalTransparency, w, h);
  if (!transparency) return false;

  // The shape, stretched over a cleared picture.
  auto shape = cache.shape.Get(OriginalShape, w, h, DrawStretched);
  if (!shape) return false;

  // The texture, tiled at its own size from the top-left corner. A flat texture is
  // kept as a copy, so the mask the working picture receives stays out of it.
  std::shared_ptr<Picture> texture, textureCopy;
  if (textureType == "color") {
    texture = cache.flatTexture.Get(FlatTexture, w, h, true);
    textureCopy = cache.flatTextureCopy.Get(FlatTexture, w, h, false);
    if (!textureCopy) return false;
  } else {
    texture = cache.tiledTexture.Get(OriginalTexture, w, h, DrawTiled);
  }
  if (!texture) return false;

  // While the mask chain's three inputs are unchanged it would give the last dab
  // mask again, so that one is copied (or a shared dab with the same mask taken).
  const bool sameInputs =
      cache.seenTransparency.Same(transparency) && cache.seenShape.Same(shape) && cache.seenTexture.Same(texture);
  const bool maskKept = sameInputs && cache.dabMask && cache.dabMask->Generation() == cache.dabMaskGeneration;
  const bool tookShared = maskKept && shared && colorType == "color" && TakeSharedGlue(*shared, w, h);

  if (!tookShared) {
    // The colour: the dab's pixels.
    auto colour = cache.colour.Get(colorType, FlatColor, ColorGradient, OriginalColor, w, h);
    if (!colour) return false;
    auto newDab = Picture::New(w, h);
    if (!newDab) return false;
    newDab->GetGraphics().DrawPicture(*colour, 0, 0);

    // The mask chain: the shape masked by the transparency, the texture by the
    // masked shape, the colour by the masked texture.
    auto dabMask = newDab->Mask();
    if (!dabMask) return false;
    if (maskKept) {
      dabMask->GetGraphics().DrawPicture(*cache.dabMask, 0, 0);
    } else {
      if (!DrawIntoMask(*shape, *transparency) || !DrawIntoMask(*texture, *shape) ||
          !DrawIntoMask(*newDab, *texture))
        return false;
      cache.seenTransparency.Set(transparency);
      cache.seenShape.Set(shape);
      cache.seenTexture.Set(texture);
      cache.dabMask = dabMask;
      cache.dabMaskGeneration = dabMask->Generation();
    }

    // Everything was made: the brush takes it.
    dab = newDab;
    if (colorType == "color" || colorType == "gradient") OriginalColor = colour;
    if (shared && colorType == "color") {
      shared->colour_ = FlatColor;
      shared->picture_ = colour;
      shared->pictureGeneration_ = colour->Generation();
      shared->dab_ = dab;
      shared->dabGeneration_ = dab->Generation();
      shared->dabMaskGeneration_ = dabMask->Generation();
    }
  }
  if (transparencyType == "color" || transparencyType == "gradient") OriginalTransparency = transparency;
  if (textureType == "color") OriginalTexture = textureCopy;
  return true;
}

bool mBrush::TakeSharedGlue(SharedFlatGlue& shared, int w, int h) {
  if (!shared.dab_ || !shared.picture_ || shared.colour_ != FlatColor) return false;
  // Neither drawn into since it was shared.
  if (shared.dab_->Generation() != shared.dabGeneration_ || shared.picture_->Generation() != shared.pictureGeneration_)
    return false;
  const Picture* sharedMask = shared.dab_->ExistingMask();
  const Picture& keptMask = *cache_->dabMask;
  if (!sharedMask || sharedMask->Generation() != shared.dabMaskGeneration_) return false;
  if (shared.dab_->Width() != w || shared.dab_->Height() != h || keptMask.Width() != w || keptMask.Height() != h)
    return false;
  const std::size_t bytes = std::size_t(w) * std::size_t(h) * sizeof(std::uint32_t);
  if (std::memcmp(sharedMask->ConstBits(), keptMask.ConstBits(), bytes) != 0) return false;

  dab = shared.dab_;
  OriginalColor = shared.picture_;
  cache_->colour.flatPicture.Adopt(shared.picture_, FlatColor);
  cache_->dabMask = dab->Mask();
  cache_->dabMaskGeneration = cache_->dabMask->Generation();
  return true;
}

}  // namespace tessel
