// The composite the view shows, one row at a time, from the listed pixels only.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "document/screen_grey.h"
#include "document/tessel_picture.h"
#include "platform/pictures/pixel_ops.h"
#include "platform/runtime/side_by_side.h"

namespace tessel {
namespace {

// The pixels of one picture row at the listed columns: the row itself where the
// columns are consecutive, the row of the picture's sampled copy where they lie on
// `grid`, else gathered into `into`.
[[gnu::always_inline]] inline const std::uint32_t* RowAt(const Picture& picture, std::int32_t y,
                                                         std::span<const std::int32_t> columns,
                                                         std::vector<std::uint32_t>& into, const SampleGrid* grid) {
  if (grid)
    if (const std::uint32_t* sampled = picture.SampledRow(*grid, y))
      return sampled + (columns.front() - grid->phaseX) / grid->step;
  const std::uint32_t* row = picture.ConstScanLine(y);
  if (columns.back() - columns.front() + 1 == std::int32_t(columns.size())) return row + columns.front();
  into.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) into[i] = row[columns[i]];
  return into.data();
}

// The listed columns that lie inside a picture `width` pixels wide (a prefix, as
// they ascend).
[[gnu::always_inline]] inline std::span<const std::int32_t> Inside(std::span<const std::int32_t> columns,
                                                                   std::int32_t width) {
  if (columns.empty() || columns.back() < width) return columns;
  const auto end = std::lower_bound(columns.begin(), columns.end(), width);
  return columns.first(std::size_t(end - columns.begin()));
}

// A layer that takes part in the composite: there, shown, and with its mask.
bool LayerShows(const std::shared_ptr<mLayer>& layer) { return layer && layer->GetVisible() && layer->theMask; }

}  // namespace

void TesselPicture::CompositeRow(std::int32_t y, std::span<const std::int32_t> columns, std::uint32_t* out,
                                 RowScratch& scratch, const SampleGrid* grid) const {
  if (columns.empty()) return;
  auto blend = [&](const Picture& picture, const Picture& mask, std::vector<std::uint32_t>& pixelRow,
                   std::vector<std::uint32_t>& maskRow, std::uint32_t* onto) {
    if (mask.Width() != picture.Width() || mask.Height() != picture.Height() || y >= picture.Height()) return;
    const auto shown = Inside(columns, picture.Width());
    if (shown.empty()) return;
    BlendRowThroughMask(RowAt(picture, y, shown, pixelRow, grid), RowAt(mask, y, shown, maskRow, grid), onto,
                        shown.size());
  };

  // What the background does not cover keeps the grey of the document's surroundings.
  const auto background = y < MainCanvas->Height() ? Inside(columns, MainCanvas->Width()) : columns.first(0);
  if (!background.empty())
    std::memcpy(out, RowAt(*MainCanvas, y, background, scratch.pixels, grid),
                background.size() * sizeof(std::uint32_t));
  std::fill(out + background.size(), out + columns.size(), kScreenGrey.Pixel());
  const bool auxiliary = AuxiliaryShows();
  if (auxiliary && currentLayer == 0)
    blend(*AuxiliaryLayer, *AuxiliaryLayer->ExistingMask(), scratch.aux, scratch.auxMask, out);
  for (std::size_t i = 1; i < layers.size(); ++i) {
    const auto& layer = layers[i];
    if (!LayerShows(layer)) continue;
    if (auxiliary && std::int32_t(i) == currentLayer) {
      // The marker's paint joins the current layer's pixels, so it shows only
      // where the layer itself shows.
      if (y >= layer->Height()) continue;
      const auto shown = Inside(columns, layer->Width());
      if (shown.empty()) continue;
      scratch.joined.assign(columns.size(), kScreenGrey.Pixel());
      const std::uint32_t* pixels = RowAt(*layer, y, shown, scratch.pixels, grid);
      std::copy_n(pixels, shown.size(), scratch.joined.begin());
      blend(*AuxiliaryLayer, *AuxiliaryLayer->ExistingMask(), scratch.aux, scratch.auxMask, scratch.joined.data());
      // The layer's own mask over the whole listed span: beyond the layer, the
      // grey shows through a white mask, as GetRect's clear mask does.
      BlendRowThroughMask(scratch.joined.data(), RowAt(*layer->theMask, y, shown, scratch.mask, grid), out,
                          shown.size());
    } else {
      blend(*layer, *layer->theMask, scratch.pixels, scratch.mask, out);
    }
  }
}

std::vector<const Picture*> TesselPicture::ShownSurfaces(bool hiddenToo) const {
  std::vector<const Picture*> surfaces;
  auto add = [&surfaces](const Picture* picture) {
    if (picture && std::find(surfaces.begin(), surfaces.end(), picture) == surfaces.end()) surfaces.push_back(picture);
  };
  add(MainCanvas.get());
  for (std::size_t i = 1; i < layers.size(); ++i) {
    const auto& layer = layers[i];
    if (!layer || !(hiddenToo || layer->GetVisible())) continue;
    add(layer.get());
    add(layer->theMask.get());
  }
  if (AuxiliaryLayer && (hiddenToo || AuxiliaryLayerOn)) {
    add(AuxiliaryLayer.get());
    add(AuxiliaryLayer->ExistingMask());
  }
  return surfaces;
}

void TesselPicture::DropSampledCopies() const {
  for (const Picture* picture : ShownSurfaces(true)) picture->DropSampledCopy();
}

void TesselPicture::MakeSampledCopies(const SampleGrid& grid) const {
  // Only the making of a whole copy is worth a thread: it reads a quarter or less
  // of the picture's rows. Each picture is made by one thread, so the copies are
  // as one thread makes them.
  constexpr std::int64_t kLeastPixels = std::int64_t(1) << 20;
  std::vector<const Picture*> toMake;
  for (const Picture* picture : ShownSurfaces(false))
    if (!picture->HasSampledCopy(grid) && std::int64_t(picture->Width()) * picture->Height() >= kLeastPixels)
      toMake.push_back(picture);
  if (toMake.size() < 2) return;  // the first row read makes it
  SideBySide(toMake.size(), [&](std::size_t i) { toMake[i]->SampledRow(grid, grid.phaseY); });
}

bool TesselPicture::AuxiliaryShows() const {
  return AuxiliaryLayerOn && AuxiliaryLayer && AuxiliaryLayer->ExistingMask();
}

void TesselPicture::CompositeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t* out,
                                  std::size_t stride, RowScratch& scratch) const {
  if (w <= 0 || h <= 0) return;
  const bool backgroundOnly = !(AuxiliaryShows() && currentLayer == 0) &&
                              (layers.size() < 2 || std::none_of(layers.begin() + 1, layers.end(), LayerShows));
  if (backgroundOnly) {
    // CompositeRow's background copy and grey, a row at a time with nothing else to do.
    const std::int32_t across = std::clamp(MainCanvas->Width() - x, 0, w);
    const std::uint32_t grey = kScreenGrey.Pixel();
    for (std::int32_t row = 0; row < h; ++row, out += stride) {
      const std::int32_t copied = y + row < MainCanvas->Height() ? across : 0;
      if (copied > 0)
        std::memcpy(out, MainCanvas->ConstScanLine(y + row) + x, std::size_t(copied) * sizeof(std::uint32_t));
      std::fill(out + copied, out + w, grey);
    }
    return;
  }
  std::vector<std::int32_t> columns(static_cast<std::size_t>(w));
  std::iota(columns.begin(), columns.end(), x);
  for (std::int32_t row = 0; row < h; ++row, out += stride) CompositeRow(y + row, columns, out, scratch);
}

}  // namespace tessel
