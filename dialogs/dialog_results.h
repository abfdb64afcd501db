#pragma once

#include <cstdint>

#include "platform/pictures/color.h"

// What the two-colour and gradient-transparency dialogs hand back to the document
// window. Nothing resets them, so each dialog opens with the values of its last use.
namespace tessel::Globals {

inline Color gradientStartColor = RGB(200, 255, 255);
inline Color gradientEndColor = RGB(0, 0, 0);
inline std::int32_t gradientNumberOfCells = 0;
// True when the two-colour dialog was last closed with Cancel.
inline bool shadedColorsWindowCancelled = false;
// Transparencies in percent, 0 to 100.
inline std::int32_t transparencyStart = 0;
inline std::int32_t transparencyEnd = 100;

}  // namespace tessel::Globals
