/*
 * Replays recorded brushes into a document's current layer. RecordShapeCopy keeps black copies of
 * brushes that share one glue. ReplayShapesIntoCurrentLayer adds them, renders the mask once, and
 * takes back what it added if it does not finish. ReplayIntoCurrentLayer then hands over a
 * drawing's painted pixels.
 */
#include "document/mask_layer_replay.h"

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/runtime/yield.h"

namespace tessel {

void RecordShapeCopy(const mBrush& brush, std::vector<std::shared_ptr<mBrush>>& shapes, SharedFlatGlue& black) {
  auto copy = std::make_shared<mBrush>();
  copy->CopyBrush(brush);
  // Copies share one black dab through black, so a recording of one brush at many places keeps a
  // single dab.
  copy->ChangeColorSharing(Color(0, 0, 0), black);
  shapes.push_back(copy);
}

void ReplayShapesIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes,
                                  const SharedFlatGlue* black) {
  // Refused part way, the layer lets go of the shapes it was given here.
  const std::size_t had = document.LayerShapeCount();
  // The guard's action runs unless Keep is reached, dropping every shape from index had onwards,
  // so a replay that stops part way leaves the layer's shapes as they were.
  UnlessKept added([&document, had] { document.DropLayerShapesFrom(had); });
  if (black) document.ShareLayerBlackGlue(*black);
  for (const auto& brush : brushes) {
    document.AddShapeToLayer(brush);
    YieldToEventLoop();
  }
  // The mask is rendered once, after all shapes are added, rather than once per shape.
  document.RenderLayerMask();
  added.Keep();
}

void GivePaintedPixelsToCurrentLayer(TesselPicture& document, TesselPicture& drawing) {
  document.TakeBackgroundOf(drawing);
}

void ReplayIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes,
                            TesselPicture& drawing, const SharedFlatGlue* black) {
  ReplayShapesIntoCurrentLayer(document, brushes, black);
  GivePaintedPixelsToCurrentLayer(document, drawing);
}

}  // namespace tessel
