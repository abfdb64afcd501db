#include "document/mask_layer_replay.h"

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/yield.h"

namespace tessel {

void ReplayShapesIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes) {
  for (const auto& brush : brushes) {
    document.AddShapeToLayer(brush);
    YieldToEventLoop();
  }
  document.RenderLayerMask();
}

void GivePaintedPixelsToCurrentLayer(TesselPicture& document, const Picture& painted) {
  document.SetBackgroundPicture(painted);
}

void ReplayIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes,
                            const Picture& painted) {
  ReplayShapesIntoCurrentLayer(document, brushes);
  GivePaintedPixelsToCurrentLayer(document, painted);
}

}  // namespace tessel
