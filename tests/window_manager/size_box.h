#pragma once
// The box a picture's New asks its size in, for the window tests.

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tessel {
class Window;
}

namespace tessel::testing {

using PictureSize = std::pair<std::string, std::string>;

// The New box: the size proposed in two fields (7000 by 5600), the width selected and
// focused, and a default button OK. `show` shows it modally and returns once it is
// gone; the size it held as OK was pressed, else none.
std::optional<PictureSize> AskTheSize(const std::function<void(Window& box)>& show);

}  // namespace tessel::testing
