// Gluing the four materials into the dab.
#include <cstring>
#include <utility>

#include "brushes/m_brush.h"
#include "brushes/m_brush_glue_cache.h"
#include "brushes/m_gradient.h"
#include "brushes/material_kinds.h"
#include "graphics/gradient_painting.h"
#include "graphics/tiling.h"
#include "platform/pictures/pixel_ops.h"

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

}  // namespace

std::shared_ptr<Picture> MaterialPictures::Get(const std::string& kind, Color flat,
                                               const std::shared_ptr<mGradient>& gradient,
                                               const std::shared_ptr<Picture>& original, int w, int h) {
  if (kind == MaterialKinds::kColor) return flatPicture.Get(flat, w, h, false);
  if (kind == MaterialKinds::kGradient) return gradientPicture.Get(gradient, w, h);
  return stretchedPicture.Get(original, w, h, DrawStretched);
}

bool mBrush::GlueCache::Input::Same(const std::shared_ptr<Picture>& p, Color c) const {
  if (!p) return flat && colour == c;
  const Picture* m = p->ExistingMask();
  // The owner of the kept weak pointer is still alive in p when p shares its control
  // block (which outlives its weak pointers, so no other picture can have it): found
  // without touching the control block, which a long-idle brush has out of cache.
  const bool same = p.get() == at && !picture.owner_before(p) && !p.owner_before(picture);
  return !flat && same && p->Generation() == generation && m == mask && (!m || m->Generation() == maskGeneration);
}

void mBrush::GlueCache::Input::Set(const std::shared_ptr<Picture>& p, Color c) {
  flat = !p;
  picture = p;
  at = p.get();
  generation = p ? p->Generation() : 0;
  mask = p ? p->ExistingMask() : nullptr;
  maskGeneration = mask ? mask->Generation() : 0;
  colour = c;
}

bool mBrush::GlueAllTogether() { return Glue(nullptr); }

bool mBrush::GlueCache::TakeMaskMaterials(const mBrush& brush, int w, int h, MaskMaterials& out) {
  out.flatTransparency = brush.FlatTransparency;
  out.flatTexture = brush.FlatTexture;
  // A material picture of the dab's size without a mask stretches and tiles to
  // itself (a copied brush's are such), so it is taken as it is.
  const auto asItIs = [w, h](const std::shared_ptr<Picture>& p) {
    return p && p->Width() == w && p->Height() == h && !p->HasMask();
  };
  // The transparency, always stretched.
  if (brush.transparencyType != MaterialKinds::kColor) {
    out.transparency = brush.transparencyType != MaterialKinds::kGradient && asItIs(brush.OriginalTransparency)
                           ? brush.OriginalTransparency
                           : transparency.Get(brush.transparencyType, brush.FlatTransparency,
                                              brush.TransparencyGradient, brush.OriginalTransparency, w, h);
    if (!out.transparency) return false;
  }
  // The texture, tiled at its own size from the top-left corner.
  if (brush.textureType != MaterialKinds::kColor) {
    out.texture = asItIs(brush.OriginalTexture) ? brush.OriginalTexture
                                                : tiledTexture.Get(brush.OriginalTexture, w, h, DrawTiled);
    if (!out.texture) return false;
  }
  // The shape, stretched over white: the silhouette itself when it is of the dab's
  // size already and has no mask.
  out.shape = brush.OriginalShape;
  if (!out.shape || out.shape->Width() != w || out.shape->Height() != h || out.shape->HasMask()) {
    out.shape = shape.Get(brush.OriginalShape, w, h, DrawStretched);
    if (!out.shape) return false;
  }
  return true;
}

bool mBrush::GlueCache::MaskKept(const MaskMaterials& m, int w, int h) const {
  return maskTransparency.Same(m.transparency, m.flatTransparency) && maskShape.Same(m.shape, Color()) &&
         maskTexture.Same(m.texture, m.flatTexture) && dabMask && dabMask->Width() == w && dabMask->Height() == h &&
         dabMask->Generation() == dabMaskGeneration;
}

std::shared_ptr<Picture> mBrush::GlueCache::NewDab(const MaskMaterials& m, const std::shared_ptr<Picture>& colour,
                                                   Color flat, bool maskKept, int w, int h) {
  auto dab = colour ? Picture::New(w, h) : Picture::New(w, h, flat);
  if (!dab) return nullptr;
  if (colour) dab->GetGraphics().DrawPicture(*colour, 0, 0);
  // A mask worked out below, or copied from a kept one that has no mask of its own
  // (which would blend it over white), has every pixel set there.
  auto mask = maskKept && dabMask->HasMask() ? dab->Mask() : dab->UnfilledMask();
  if (!mask) return nullptr;
  if (maskKept)
    mask->GetGraphics().DrawPicture(*dabMask, 0, 0);
  else
    WorkOutMask(m, mask, w, h);
  return dab;
}

void mBrush::GlueCache::WorkOutMask(const MaskMaterials& m, const std::shared_ptr<Picture>& mask, int w, int h) {
  // The pictures are all of the dab's size with their rows one after another, so
  // the whole mask is worked out as one long row.
  const std::uint32_t flatTransparency = m.flatTransparency.Pixel(), flatTexture = m.flatTexture.Pixel();
  const std::uint32_t* t = m.transparency ? m.transparency->ConstBits() : &flatTransparency;
  const std::uint32_t* x = m.texture ? m.texture->ConstBits() : &flatTexture;
  std::uint32_t* out = mask->Bits();
  if (const Picture* own = m.transparency ? m.transparency->ExistingMask() : nullptr) {
    // That transparency is drawn over white through its own mask first, a row at a time.
    const std::size_t row = std::size_t(w);
    transparencyRow.resize(row);
    for (std::size_t at = 0; at < row * std::size_t(h); at += row) {
      OverWhiteRow(t + at, own->ConstBits() + at, transparencyRow.data(), row);
      OverWhiteThroughOverWhiteRow(m.shape->ConstBits() + at, transparencyRow.data(), false, m.texture ? x + at : x,
                                   !m.texture, out + at, row);
    }
  } else {
    OverWhiteThroughOverWhiteRow(m.shape->ConstBits(), t, !m.transparency, x, !m.texture, out,
                                 std::size_t(w) * std::size_t(h));
  }
  maskTransparency.Set(m.transparency, m.flatTransparency);
  maskShape.Set(m.shape, Color());
  maskTexture.Set(m.texture, m.flatTexture);
  dabMask = mask;
  dabMaskGeneration = mask->Generation();
  dabMaskKey = std::make_shared<const DabMaskKey>();
}

// The dab's mask is the texture drawn through (the shape drawn through the
// transparency over white) over white, each material first drawn over white
// through its own mask. It is worked out in one pass; a flat material is its one
// pixel, so only materials that are pictures are made at the dab's size.
bool mBrush::Glue(SharedFlatGlue* shared) {
  const int w = sizex, h = sizey;
  if (!Picture::SizeAllowed(w, h)) return false;
  GlueCache& cache = *cache_;
  GlueCache::MaskMaterials materials;
  if (!cache.TakeMaskMaterials(*this, w, h, materials)) return false;

  // While the materials it comes from are unchanged the mask would come out as the
  // last dab's, so that one is copied (or a shared dab with the same mask taken).
  const bool maskKept = cache.MaskKept(materials, w, h);
  const bool tookShared = maskKept && shared && colorType == MaterialKinds::kColor && TakeSharedGlue(*shared, w, h);
  // A brush already glued with this flat colour and that mask keeps its dab and
  // shares it: a glue would make the same bytes again (a recording's copies are
  // turned black as they are kept, and a layer takes them so).
  const bool keptOwn = !tookShared && maskKept && shared && colorType == MaterialKinds::kColor && dab &&
                       dab->Width() == w && dab->Height() == h && cache.flatDab.Current(dab, FlatColor) &&
                       !cache.dabMask->HasMask();

  if (!tookShared) {
    // The colour: the dab's pixels.
    std::shared_ptr<Picture> colour;
    if (colorType != MaterialKinds::kColor) {
      colour = cache.colour.Get(colorType, FlatColor, ColorGradient, OriginalColor, w, h);
      if (!colour) return false;
    }
    std::shared_ptr<Picture> newDab = keptOwn ? dab : cache.NewDab(materials, colour, FlatColor, maskKept, w, h);
    if (!newDab) return false;

    // A shared glue hands out the flat colour's picture with the dab, so that one
    // is made here.
    if (shared && colorType == MaterialKinds::kColor) {
      colour = cache.colour.flatPicture.Get(FlatColor, w, h, false);
      if (!colour) return false;
      // A kept mask with a mask of its own was copied blended, not as the bytes its key stands for.
      shared->Hold(FlatColor, colour, newDab, maskKept && cache.dabMask->HasMask() ? nullptr : cache.dabMaskKey);
    }

    // Everything was made: the brush takes it. A flat material lets go of the
    // picture it replaced.
    dab = newDab;
    if (colorType == MaterialKinds::kColor || colorType == MaterialKinds::kGradient) OriginalColor = colour;
  }
  if (colorType == MaterialKinds::kColor)
    cache.flatDab.Set(dab, FlatColor);
  else
    cache.flatDab = {};
  if (transparencyType == MaterialKinds::kColor || transparencyType == MaterialKinds::kGradient)
    OriginalTransparency = materials.transparency;
  if (textureType == MaterialKinds::kColor) OriginalTexture = nullptr;
  return true;
}

namespace {

bool SameBytes(const Picture& a, const Picture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.ConstBits(), b.ConstBits(), std::size_t(a.Width()) * std::size_t(a.Height()) * 4) == 0;
}

}  // namespace

void SharedFlatGlue::Hold(Color colour, std::shared_ptr<Picture> picture, std::shared_ptr<Picture> dab,
                          std::shared_ptr<const DabMaskKey> key) {
  colour_ = colour;
  pictureGeneration_ = picture->Generation();
  picture_ = std::move(picture);
  dabGeneration_ = dab->Generation();
  dabMaskGeneration_ = dab->Mask()->Generation();
  dab_ = std::move(dab);
  dabMaskKey_ = std::move(key);
}

bool mBrush::GlueCache::FlatDab::Current(const std::shared_ptr<Picture>& now, Color flat) const {
  const Picture* mask = now ? now->ExistingMask() : nullptr;
  return now.get() == dab && colour == flat && mask && now->Generation() == generation &&
         mask->Generation() == maskGeneration;
}

void mBrush::GlueCache::FlatDab::Set(const std::shared_ptr<Picture>& glued, Color flat) {
  const Picture* mask = glued ? glued->ExistingMask() : nullptr;
  dab = mask ? glued.get() : nullptr;
  generation = glued ? glued->Generation() : 0;
  maskGeneration = mask ? mask->Generation() : 0;
  colour = flat;
}

bool mBrush::TakeSharedGlue(SharedFlatGlue& shared, int w, int h) {
  if (!shared.dab_ || !shared.picture_ || shared.colour_ != FlatColor) return false;
  // Neither drawn into since it was shared.
  if (shared.dab_->Generation() != shared.dabGeneration_ || shared.picture_->Generation() != shared.pictureGeneration_)
    return false;
  const Picture* sharedMask = shared.dab_->ExistingMask();
  const Picture& keptMask = *cache_->dabMask;
  if (!sharedMask || sharedMask->Generation() != shared.dabMaskGeneration_) return false;
  // Gluing copies a kept mask that has a mask of its own blended over white, not as
  // its bytes.
  if (keptMask.HasMask()) return false;
  if (shared.dab_->Width() != w || shared.dab_->Height() != h || keptMask.Width() != w || keptMask.Height() != h)
    return false;
  const bool sameKey = cache_->dabMaskKey && cache_->dabMaskKey == shared.dabMaskKey_;
  if (!sameKey && !SameBytes(*sharedMask, keptMask)) return false;

  dab = shared.dab_;
  OriginalColor = shared.picture_;
  cache_->colour.flatPicture.Adopt(shared.picture_, FlatColor);
  cache_->dabMask = dab->Mask();
  cache_->dabMaskGeneration = cache_->dabMask->Generation();
  cache_->dabMaskKey = shared.dabMaskKey_;
  return true;
}

void mBrush::TakeDabMaskKeyOf(const mBrush& source) {
  const GlueCache& from = *source.cache_;
  GlueCache& to = *cache_;
  if (!from.dabMaskKey || !from.dabMask || from.dabMask->Generation() != from.dabMaskGeneration) return;
  if (!to.dabMask || to.dabMask->Generation() != to.dabMaskGeneration) return;
  if (SameBytes(*from.dabMask, *to.dabMask)) to.dabMaskKey = from.dabMaskKey;
}

// A flat material's picture is made when it is asked for: gluing needs its colour only.
std::shared_ptr<Picture> mBrush::GetColor() const {
  return colorType == MaterialKinds::kColor ? cache_->colour.flatPicture.Get(FlatColor, sizex, sizey, false)
                                            : OriginalColor;
}

std::shared_ptr<Picture> mBrush::GetTransparency() const {
  return transparencyType == MaterialKinds::kColor
             ? cache_->transparency.flatPicture.Get(FlatTransparency, sizex, sizey, false)
             : OriginalTransparency;
}

std::shared_ptr<Picture> mBrush::GetTexture() const {
  return textureType == MaterialKinds::kColor ? cache_->flatTexture.Get(FlatTexture, sizex, sizey, false)
                                              : OriginalTexture;
}

}  // namespace tessel
