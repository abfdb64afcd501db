#pragma once

#include <cstdint>
#include <memory>

#include "document/m_pic.h"
#include "document/m_point.h"
#include "document/m_rect.h"

namespace tessel::Globals {

// A point at (x, y).
mPoint NewPoint(std::int32_t x, std::int32_t y);
// A rectangle holding the four values as given: corners are not reordered and
// negative sizes are kept.
mRect MakeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
// A new white w x h thumbnail picture; empty when it cannot be made, which callers test.
std::shared_ptr<mPic> newmPic(std::int32_t w, std::int32_t h);

}  // namespace tessel::Globals
