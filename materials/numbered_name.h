#pragma once

#include <cstdint>
#include <string>

namespace tessel {

// The file name under which item index (0-based) of a material list is exported:
// "00" and the item's number, padded to four characters at least ("0001" to "0099",
// then "00100" to "00999", "001000"). No extension.
std::string NumberedName(std::int32_t index);

}  // namespace tessel
