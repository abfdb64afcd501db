#pragma once

#include <cstdint>
#include <vector>

#include "tools/view/view_axis.h"

namespace tessel {

// For the view pixels first .. end - 1 of one axis: the picture pixel each one shows,
// counted from `start`, or -1 where that pixel lies outside start .. start + count - 1.
std::vector<std::int32_t> SourceIndices(const ViewAxis& axis, std::int32_t first, std::int32_t end, std::int32_t start,
                                        std::int32_t count);

}  // namespace tessel
