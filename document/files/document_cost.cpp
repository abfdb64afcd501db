#include "document/files/document_cost.h"

#include <algorithm>

namespace tessel {
namespace {

constexpr std::int64_t kBytesPerPixel = 4;
// A surface's 100 x 100 thumbnail, and the one it is drawn from on the way.
constexpr std::int64_t kIconBytes = 2 * 100 * 100 * kBytesPerPixel;
// A layer's objects beside its pictures: its ring, its shapes, its drawing contexts.
constexpr std::int64_t kLayerObjects = 4096;

}  // namespace

std::int64_t DocumentCost(std::int64_t width, std::int64_t height, std::int64_t layers) {
  const std::int64_t surface = width * height * kBytesPerPixel;
  // The background, its snapshot, the auxiliary layer and its mask, and the
  // picture handed in (an image opened), which lives until it is drawn into the
  // background.
  const std::int64_t document = 5 * surface + kIconBytes;
  const std::int64_t layer = 3 * surface + kIconBytes + kLayerObjects;
  return document + std::max<std::int64_t>(0, layers) * layer;
}

}  // namespace tessel
