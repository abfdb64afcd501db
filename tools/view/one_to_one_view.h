#pragma once

#include <cstdint>

#include "tools/view/view_axis.h"

namespace tessel {

class Picture;
class TesselPicture;

// Both repaint roads let the event loop run between bands of this many rows.
inline constexpr std::int32_t kRepaintRowsPerYield = 64;

// The view's repaint where it shows the document one to one (magnification 1 on an
// origin OneToOneShift accepts): the view pixels from (left, top) up to, not
// including, (right, bottom) get the document rectangle under them composited
// straight in, a band of rows at a time, and grey where the document does not
// reach. The same pixels as the general road, without its per-pixel index lists.
// False, with nothing drawn, for any other mapping.
bool UpdateOneToOne(const TesselPicture& doc, const ViewAxis& across, const ViewAxis& down, Picture& view,
                    std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

}  // namespace tessel
