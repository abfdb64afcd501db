#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/pictures/sampled_copy.h"

#include "tools/view/view_axis.h"

namespace tessel {

// At magnification 1 with an origin on a 2^-20 grid (whole and half origins, the
// usual case), p + origin is exact for every Int32 p, so view pixel v shows picture
// pixel v - shift: the shift, floor(origin). Nothing for any other axis.
std::optional<std::int64_t> OneToOneShift(const ViewAxis& axis);

// For the view pixels first .. end - 1 of one axis: the picture pixel each one shows,
// counted from `start`, or -1 where that pixel lies outside start .. start + count - 1.
std::vector<std::int32_t> SourceIndices(const ViewAxis& axis, std::int32_t first, std::int32_t end, std::int32_t start,
                                        std::int32_t count);

// The grid that picture columns and rows shown at `magnification` lie on, when the
// magnification is 1 / 2, 1 / 4, 1 / 8 ... and the listed columns and rows (picture
// pixels, ascending) are each one step after the one before; empty otherwise. At
// those magnifications a pixel's edges are exact, so every part of one view lies on
// the same grid.
std::optional<SampleGrid> ShownGrid(double magnification, std::span<const std::int32_t> columns,
                                    std::span<const std::int32_t> rows);

}  // namespace tessel
