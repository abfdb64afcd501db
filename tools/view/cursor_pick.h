#pragma once

#include <memory>

namespace tessel {

class MouseCursor;
class Picture;

// The colour picker's pointer: a pipette drawn by the program, pointing down to the
// left, whose tip is the hot spot.
inline constexpr int kPickerHotSpotX = 0;
inline constexpr int kPickerHotSpotY = 15;
// A new picture of the pipette with its mask (clear around it).
std::shared_ptr<Picture> PickerCursorPicture();

// The picker cursor, made at the first call and kept: every call returns the very
// same object.
std::shared_ptr<MouseCursor> cursorpick();

}  // namespace tessel
