#pragma once

#include <memory>
#include <span>

namespace tessel {

class mBrush;
class TesselPicture;

// The end of a mask recording on the document's side: the recorded brushes become
// the shapes of the document's current layer (yielding once per brush), the layer's
// mask is rendered from them once, and the layer takes the pixels painted on the
// drawing picture, which is given up (TesselPicture::TakeBackgroundOf).
void ReplayIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes,
                            TesselPicture& drawing);

// The two halves of the replay: the brushes into shapes and the mask rendered, then
// the painted pixels. The second costs the same whatever was recorded.
void ReplayShapesIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes);
void GivePaintedPixelsToCurrentLayer(TesselPicture& document, TesselPicture& drawing);

}  // namespace tessel
