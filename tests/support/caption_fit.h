#pragma once
// Whether the captions of a window's controls fit them, measured with the font each
// control shows them in.

#include <string>
#include <vector>

namespace tessel {
class Window;
}  // namespace tessel

namespace tessel::testing {

// One line for each caption (a label's text, a button's or check box's caption, a
// pop-up menu's entries) that does not fit the room its control gives it: wider
// than that room, or reaching above or below it.
std::vector<std::string> CaptionsThatDoNotFit(Window& window);

}  // namespace tessel::testing
