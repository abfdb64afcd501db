#include "document/tessel_picture.h"

#include <algorithm>
#include <new>

#include "document/application_values.h"
#include "document/globals_factories.h"
#include "document/screen_grey.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/runtime/yield.h"

namespace tessel {
namespace {

constexpr int kIconSize = 100;

// The w x h rectangle of surface at (x, y), which starts inside it, with every
// column and row beyond the right and bottom edges a copy of the edge's own.
std::shared_ptr<Picture> EdgeRepeated(const Picture& surface, int x, int y, int w, int h) {
  auto copy = Picture::New(w, h);
  if (!copy) return nullptr;
  const int insideW = std::min(w, surface.Width() - x), insideH = std::min(h, surface.Height() - y);
  CopyPixels(surface, x, y, insideW, insideH, *copy, 0, 0);
  for (int column = insideW; column < w; ++column) CopyPixels(*copy, insideW - 1, 0, 1, insideH, *copy, column, 0);
  for (int row = insideH; row < h; ++row) CopyPixels(*copy, 0, insideH - 1, w, 1, *copy, 0, row);
  return copy;
}

}  // namespace

TesselPicture::TesselPicture(std::int32_t width, std::int32_t height, std::int32_t resolution,
                             const std::string& name) {
  Init(Picture::New(width, height), resolution, name, mUndoSystem::Snapshot::White);
}

TesselPicture::TesselPicture(std::shared_ptr<Picture> background, std::int32_t resolution, const std::string& name) {
  // The snapshot is set whole from the background just below: a picture without a
  // mask is copied, not blended.
  const bool copied = background && !background->HasMask();
  Init(std::move(background), resolution, name,
       copied ? mUndoSystem::Snapshot::SetByOwner : mUndoSystem::Snapshot::White);
  // The background is the last committed state of its surface.
  if (!error) undo->SetBuffer(*MainCanvas);
}

void TesselPicture::Init(std::shared_ptr<Picture> background, std::int32_t resolution, const std::string& name,
                         mUndoSystem::Snapshot snapshot) {
  error = false;
  MainCanvas = std::move(background);
  if (!MainCanvas) {
    error = true;
    return;
  }
  const std::int32_t width = MainCanvas->Width(), height = MainCanvas->Height();
  setwidth(width);
  setheight(height);
  setname(name);
  setresolution(resolution);
  horizontalSize = double(width) / resolution;
  verticalSize = double(height) / resolution;
  try {
    undo = std::make_shared<mUndoSystem>(MainCanvas, AppValues().numberOfUndos, snapshot);
    layericons = std::make_shared<mMaterialList>();
  } catch (const std::bad_alloc&) {
    error = true;
    return;
  }
  modified = false;
  SelectLayer(0);
  MakeLayerIcon();
  AuxiliaryLayerOn = false;
}

std::shared_ptr<Picture> TesselPicture::GetAuxiliaryLayer() {
  // Made on first use: until the marker paints into it, a clear layer shows
  // nothing, so a document that never meets the marker does without it.
  if (!AuxiliaryLayer) {
    AuxiliaryLayer = Picture::New(width, height);
    // The marker paints it through its mask, made clear now.
    if (AuxiliaryLayer && !AuxiliaryLayer->Mask()) AuxiliaryLayer.reset();
  }
  return AuxiliaryLayer;
}

std::shared_ptr<mLayer> TesselPicture::CurrentLayer() const {
  if (currentLayer < 1 || currentLayer >= static_cast<std::int32_t>(layers.size())) return nullptr;
  return layers[currentLayer];
}

std::shared_ptr<Picture> TesselPicture::GetCanvas() {
  if (auto layer = CurrentLayer()) return layer;
  return MainCanvas;
}

Graphics& TesselPicture::GetGraphics() { return GetCanvas()->GetGraphics(); }

mUndoSystem* TesselPicture::CurrentRing() const {
  if (auto layer = CurrentLayer()) return layer->undo.get();
  return undo.get();
}

bool TesselPicture::GetLayerVisibility() const {
  auto layer = CurrentLayer();
  return layer ? layer->GetVisible() : true;
}

void TesselPicture::SelectLayer(std::int32_t i) {
  currentLayer = i;
  if (layericons) layericons->setcurrent(i);
}

std::shared_ptr<Picture> TesselPicture::GetPicture() {
  auto result = Picture::New(width, height);
  if (!result) return nullptr;
  CopyPixels(*MainCanvas, 0, 0, width, height, *result, 0, 0);
  const std::size_t count = layers.size();
  for (std::size_t i = 1; i < count && i < layers.size(); ++i) {
    if (layers[i] && layers[i]->GetVisible()) {
      if (auto shown = layers[i]->GetPicture()) result->GetGraphics().DrawPicture(*shown, 0, 0);
    }
    YieldToEventLoop();
  }
  return result;
}

std::shared_ptr<const Picture> TesselPicture::GetPictureToRead() {
  bool layerShows = false;
  for (std::size_t i = 1; i < layers.size(); ++i) layerShows = layerShows || (layers[i] && layers[i]->GetVisible());
  // GetPicture's copy has the background's pixels and no mask: a background with a
  // mask of its own would draw through it.
  const bool backgroundAsCopied =
      MainCanvas->Width() == width && MainCanvas->Height() == height && !MainCanvas->HasMask();
  if (!layerShows && backgroundAsCopied) return MainCanvas;
  return GetPicture();
}

std::shared_ptr<Picture> TesselPicture::GetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  auto result = Picture::New(w, h);
  if (!result) return nullptr;
  Graphics& g = result->GetGraphics();
  g.ForeColor = kScreenGrey;
  g.FillRect(0, 0, w, h);
  CopyPixels(*MainCanvas, x, y, w, h, *result, 0, 0);
  const bool auxiliary = AuxiliaryLayerOn && AuxiliaryLayer;
  if (auxiliary && currentLayer == 0) g.DrawPicture(*AuxiliaryLayer, 0, 0, w, h, x, y, w, h);
  const std::size_t count = layers.size();
  for (std::size_t i = 1; i < count && i < layers.size(); ++i) {
    const auto& layer = layers[i];
    if (layer && layer->GetVisible()) {
      if (auxiliary && static_cast<std::int32_t>(i) == currentLayer) {
        // The marker's paint joins the current layer's pixels, so it shows only
        // where the layer itself shows.
        if (auto shown = layer->GetRect(x, y, w, h)) {
          shown->GetGraphics().DrawPicture(*AuxiliaryLayer, 0, 0, w, h, x, y, w, h);
          g.DrawPicture(*shown, 0, 0);
        }
      } else if (layer->theMask) {
        g.DrawRegionThroughMask(*layer, *layer->theMask, x, y, w, h, 0, 0);
      }
    }
    YieldToEventLoop();
  }
  return result;
}

std::shared_ptr<Picture> TesselPicture::GetErasingGraphics() {
  mUndoSystem* ring = CurrentRing();
  return ring ? ring->GetBuffer() : nullptr;
}

void TesselPicture::MakeUndoBuffer(const mRect& r) {
  if (mUndoSystem* ring = CurrentRing()) ring->MakeUndoBuffer(r);
  modified = true;
}

mRect TesselPicture::UndoAction() {
  mUndoSystem* ring = CurrentRing();
  return ring ? ring->zHandler() : mUndoSystem::kNothingDone;
}

mRect TesselPicture::RedoAction() {
  mUndoSystem* ring = CurrentRing();
  return ring ? ring->yHandler() : mUndoSystem::kNothingDone;
}

bool TesselPicture::CanUndo() const {
  mUndoSystem* ring = CurrentRing();
  return ring && ring->CanUndo();
}

bool TesselPicture::CanRedo() const {
  mUndoSystem* ring = CurrentRing();
  return ring && ring->CanRedo();
}

template <class Change>
void TesselPicture::ForEachSurfaceGraphics(Change change) {
  change(MainCanvas->GetGraphics());
  const std::size_t count = layers.size();
  for (std::size_t i = 1; i < count && i < layers.size(); ++i) {
    if (layers[i]) change(layers[i]->GetGraphics());
    YieldToEventLoop();
  }
}

void TesselPicture::SetPenSize(std::int32_t n) {
  ForEachSurfaceGraphics([n](Graphics& g) {
    g.PenHeight = n;
    g.PenWidth = n;
  });
}

void TesselPicture::SetPenColor(Color c) {
  ForEachSurfaceGraphics([c](Graphics& g) { g.ForeColor = c; });
}

void TesselPicture::setoldrenderer(bool b) {
  ForEachSurfaceGraphics([b](Graphics& g) { g.UseOldRenderer = b; });
}

void TesselPicture::SetBackgroundPicture(const Picture& p) {
  GetGraphics().DrawPicture(p, 0, 0, width, height, 0, 0, p.Width(), p.Height());
  if (mUndoSystem* ring = CurrentRing()) ring->SetBuffer(p);
}

void TesselPicture::TakeBackgroundOf(TesselPicture& source) {
  const std::shared_ptr<Picture> surface = GetCanvas();
  const std::shared_ptr<Picture>& painted = source.MainCanvas;
  // Drawn unscaled and unmasked, the source is copied pixel for pixel: exchanging
  // the pixel memory comes to the same.
  const bool whole = &source != this && source.layers.size() == 1 && source.currentLayer == 0 && painted &&
                     painted->DrawsOpaque() && painted->Width() == width && painted->Height() == height &&
                     surface->Width() == width && surface->Height() == height;
  if (!whole) {
    SetBackgroundPicture(*source.GetCanvas());
    return;
  }
  // The snapshot first: the exchange of the surfaces counts as a change of the
  // source's, which puts its snapshot out of step.
  mUndoSystem* ring = CurrentRing();
  const std::shared_ptr<Picture> snapshot = ring ? ring->GetBuffer() : nullptr;
  const std::shared_ptr<Picture> sourceSnapshot = source.undo ? source.undo->GetBuffer() : nullptr;
  if (!(snapshot && sourceSnapshot && source.undo->SnapshotInStep() && snapshot->SwapPixels(*sourceSnapshot))) {
    if (ring) ring->SetBuffer(*painted);
  }
  surface->SwapPixels(*painted);
}

std::shared_ptr<Picture> TesselPicture::LayerIcon(const mLayer& layer, Picture* scratch) {
  auto icon = Picture::New(kIconSize, kIconSize);
  if (icon && layer.theMask)
    icon->GetGraphics().DrawPictureThroughMask(layer, *layer.theMask, 0, 0, kIconSize, kIconSize, 0, 0, layer.Width(),
                                               layer.Height(), scratch);
  return icon;
}

void TesselPicture::MakeLayerIcon() {
  if (auto layer = CurrentLayer()) {
    AppendLayerIcon(LayerIcon(*layer));
    return;
  }
  auto icon = Picture::New(kIconSize, kIconSize);
  if (icon) icon->GetGraphics().DrawPicture(*MainCanvas, 0, 0, kIconSize, kIconSize, 0, 0, width, height);
  AppendLayerIcon(icon);
}

void TesselPicture::AppendLayerIcon(const std::shared_ptr<Picture>& icon) {
  // The fresh icon is stored itself; when it could not be made an empty item holds
  // its place, so icon i still belongs to surface i.
  layericons->insert(layericons->getnumber(), icon ? Variant(icon) : Variant());
}

void TesselPicture::UpdateLayerIcon() {
  if (layericons->getnumber() == 0) return;
  auto icon = layericons->getobject().As<Picture>();
  if (!icon) {  // a blank icon: make its picture now that memory may allow it
    icon = Picture::New(kIconSize, kIconSize);
    if (!icon) return;
    const std::int32_t at = layericons->getcurrent();
    layericons->remove(at);
    layericons->insert(at, Variant(icon));
  }
  auto fitted = Globals::newmPic(icon->Width(), icon->Height());
  if (!fitted) return;
  std::shared_ptr<Picture> surface = MainCanvas;
  if (auto layer = CurrentLayer()) surface = layer->GetPicture();
  if (!surface) return;
  icon->GetGraphics().ClearRect(0, 0, icon->Width(), icon->Height());
  fitted->scalepic(*surface);
  icon->GetGraphics().DrawPicture(*fitted, 0, 0);
}

std::shared_ptr<Picture> TesselPicture::GetLayerRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  auto result = Picture::New(w, h);
  if (!result) return nullptr;
  // A rectangle wholly beyond an edge takes the nearest edge pixels, so a pointer
  // dragged off the picture picks up the picture's edge, never white.
  const std::int32_t x0 = std::clamp(x, 0, width - 1), y0 = std::clamp(y, 0, height - 1);
  const auto x1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(x) + w, x0, width));
  const auto y1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(y) + h, y0, height));
  const std::int32_t sw = x1 - x0 + 1, sh = y1 - y0 + 1;
  Picture& surface = *GetCanvas();
  if (x1 < width && y1 < height) {
    result->GetGraphics().DrawPicture(surface, 0, 0, w, h, x0, y0, sw, sh);
    return result;
  }
  // The extra column or row lies beyond the right or bottom edge: it repeats the
  // edge pixels, so the squeeze takes in nothing from outside the surface.
  auto source = EdgeRepeated(surface, x0, y0, sw, sh);
  if (!source) return nullptr;
  result->GetGraphics().DrawPicture(*source, 0, 0, w, h, 0, 0, sw, sh);
  return result;
}

void TesselPicture::ClearPicture() {
  MainCanvas->GetGraphics().ClearRect(0, 0, width, height);
  layers.resize(1);
  if (undo) undo->Clear();
  modified = false;
  layericons = std::make_shared<mMaterialList>();
  SelectLayer(0);
  MakeLayerIcon();
}

}  // namespace tessel
