#include "document/mask_layer_replay.h"

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/runtime/yield.h"

namespace tessel {

void ReplayShapesIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes) {
  for (const auto& brush : brushes) {
    document.AddShapeToLayer(brush);
    YieldToEventLoop();
  }
  document.RenderLayerMask();
}

void GivePaintedPixelsToCurrentLayer(TesselPicture& document, TesselPicture& drawing) {
  document.TakeBackgroundOf(drawing);
}

void ReplayIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes,
                            TesselPicture& drawing) {
  ReplayShapesIntoCurrentLayer(document, brushes);
  GivePaintedPixelsToCurrentLayer(document, drawing);
}

}  // namespace tessel
