#pragma once

#include "platform/pictures/color.h"

namespace tessel {

// The grey the screen composites show wherever there is no document.
inline constexpr Color kScreenGrey = Color::FromValue(0x9E9E9E);

}  // namespace tessel
