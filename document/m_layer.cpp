/*
 * Builds mask layers and tracks whether a layer's mask is known to be white. New and NewForReading
 * make the picture, then MakeMaskAndRing gives it a mask and an undo ring, either white or left
 * unset for a reader to fill. NoteMaskWhite and MaskKnownWhite pair a weak reference to the mask
 * with the mask's generation, so EraseMask can skip a full fill. GetPicture and GetRect copy the
 * pixels and the mask into a fresh picture.
 */
#include "document/m_layer.h"

#include "document/screen_grey.h"
#include "platform/pictures/copy_pixels.h"

namespace tessel {

mLayer::mLayer(int width, int height, PixelBuffer&& pixels) : Picture(width, height, std::move(pixels)) {}

namespace {

// Gives a layer just made its mask and undo ring; false when they cannot be had.
bool MakeMaskAndRing(const std::shared_ptr<mLayer>& layer, std::int32_t undoLevels, bool unfilled) {
  const int w = layer->Width(), h = layer->Height();
  // An unfilled mask is for NewForReading, whose reader writes every pixel. A new layer's mask is
  // white.
  layer->theMask = unfilled ? Picture::NewUnfilled(w, h) : Picture::New(w, h);
  if (!layer->theMask) return false;
  try {
    const auto snapshot = unfilled ? mUndoSystem::Snapshot::SetByOwner : mUndoSystem::Snapshot::White;
    layer->undo = std::make_shared<mUndoSystem>(layer, undoLevels, snapshot);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<mLayer> mLayer::New(int width, int height, std::int32_t undoLevels) {
  auto layer = NewKind<mLayer>(width, height);
  if (!layer || !MakeMaskAndRing(layer, undoLevels, false)) return nullptr;
  // The mask starts white here, so it is noted as white and the first EraseMask costs nothing.
  layer->NoteMaskWhite();
  return layer;
}

std::shared_ptr<mLayer> mLayer::NewForReading(int width, int height, std::int32_t undoLevels) {
  auto layer = NewUnfilledKind<mLayer>(width, height);
  // There is no NoteMaskWhite here, because the mask's pixels stay unset until they are read.
  return layer && MakeMaskAndRing(layer, undoLevels, true) ? layer : nullptr;
}

void mLayer::NoteMaskWhite() {
  whiteMask_ = theMask;
  whiteMaskGeneration_ = theMask->Generation();
}

bool mLayer::MaskKnownWhite() const {
  // Any drawing into the mask advances its generation; a mask put in its place is
  // another picture.
  return theMask && whiteMask_.lock() == theMask && theMask->Generation() == whiteMaskGeneration_;
}

void mLayer::EraseMask() {
  Graphics& g = theMask->GetGraphics();
  // The fore colour is set before the early return, so it is white on either path.
  g.ForeColor = Color(255, 255, 255);
  if (MaskKnownWhite()) return;
  g.FillRect(0, 0, Width(), Height());
  // Only a mask the fill covered whole is known white.
  if (theMask->Width() == Width() && theMask->Height() == Height()) NoteMaskWhite();
}

std::shared_ptr<Picture> mLayer::GetPicture() {
  auto result = Picture::New(Width(), Height());
  if (!result) return nullptr;
  CopyPixels(*this, 0, 0, Width(), Height(), *result, 0, 0);
  // This is the result's own mask. A copy that cannot get one is returned empty rather than
  // unmasked.
  auto mask = result->Mask();
  if (!mask) return nullptr;
  CopyPixels(*theMask, 0, 0, Width(), Height(), *mask, 0, 0);
  return result;
}

std::shared_ptr<Picture> mLayer::GetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  auto result = Picture::New(w, h);
  if (!result) return nullptr;
  result->GetGraphics().ForeColor = kScreenGrey;
  // Filled grey first, so any part of the rectangle outside the layer, which CopyPixels does not
  // reach, stays grey.
  result->GetGraphics().FillRect(0, 0, w, h);
  CopyPixels(*this, x, y, w, h, *result, 0, 0);
  auto mask = result->Mask();
  if (!mask) return nullptr;
  CopyPixels(*theMask, x, y, w, h, *mask, 0, 0);
  return result;
}

}  // namespace tessel
