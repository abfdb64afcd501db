#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/color.h"
#include "tools/view_axis.h"

namespace tessel {

class Picture;

// For the view pixels first .. end - 1 of one axis: the picture pixel each one shows,
// counted from `start`, or -1 where that pixel lies outside start .. start + count - 1.
std::vector<std::int32_t> SourceIndices(const ViewAxis& axis, std::int32_t first, std::int32_t end,
                                        std::int32_t start, std::int32_t count);

// Fills the view rectangle at (left, top) of columns.size() x rows.size() pixels:
// view pixel (i, j) takes source pixel (columns[i], rows[j]), or `outside` where
// either index is -1. The rectangle must lie inside the view and every index
// inside the source.
void DrawByIndices(Picture& view, std::int32_t left, std::int32_t top,
                   std::span<const std::int32_t> columns, std::span<const std::int32_t> rows,
                   const Picture* source, Color outside);

}  // namespace tessel
