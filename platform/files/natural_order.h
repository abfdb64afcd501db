#pragma once

#include <string_view>

namespace tessel {

// Orders names as a person reads them: runs of digits by their value ("0099"
// before "00100", "file9" before "file10"), other characters ignoring ASCII case.
// Names that tie that way fall back to plain byte order, so the order is total.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace tessel
