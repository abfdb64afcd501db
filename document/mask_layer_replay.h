#pragma once

#include <memory>
#include <span>
#include <vector>

namespace tessel {

class mBrush;
class SharedFlatGlue;
class TesselPicture;

// Keeps a copy of brush, as it is now, as the next shape of a recording. The layer
// turns its shapes black when it takes them; the copy is turned black here already,
// while it is fresh, sharing black with the copies before it. The replay, handed
// black, then finds every copy as the layer would make it and has nothing to glue
// again or let go of.
void RecordShapeCopy(const mBrush& brush, std::vector<std::shared_ptr<mBrush>>& shapes, SharedFlatGlue& black);

// The end of a mask recording on the document's side: the recorded brushes become
// the shapes of the document's current layer (yielding once per brush), the layer's
// mask is rendered from them once, and the layer takes the pixels painted on the
// drawing picture, which is given up (TesselPicture::TakeBackgroundOf). black is
// the glue the brushes were turned black with as they were recorded, if they were.
void ReplayIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes,
                            TesselPicture& drawing, const SharedFlatGlue* black = nullptr);

// The two halves of the replay: the brushes into shapes and the mask rendered, then
// the painted pixels. The second costs the same whatever was recorded. The first,
// refused part way for want of memory, takes back the shapes it added (the mask is
// rendered again by the next replay).
void ReplayShapesIntoCurrentLayer(TesselPicture& document, std::span<const std::shared_ptr<mBrush>> brushes,
                                  const SharedFlatGlue* black = nullptr);
void GivePaintedPixelsToCurrentLayer(TesselPicture& document, TesselPicture& drawing);

}  // namespace tessel
