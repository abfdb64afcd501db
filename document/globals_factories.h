#pragma once

#include <cstdint>
#include <memory>

#include "document/m_pic.h"
#include "graphics/m_point.h"
#include "graphics/m_rect.h"

// Includers also have NewPoint and MakeRect, which stand beside their types in graphics/.

namespace tessel::Globals {

// A new white w x h thumbnail picture; empty when it cannot be made, which callers test.
std::shared_ptr<mPic> newmPic(std::int32_t w, std::int32_t h);

}  // namespace tessel::Globals
