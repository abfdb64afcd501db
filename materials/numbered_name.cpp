/*
 * Prefixes "00" to the 1-based number, padding a three-character result: index 4 gives "005", then
 * "0005".
 */
#include "materials/numbered_name.h"

namespace tessel {

std::string NumberedName(std::int32_t index) {
  // Widening to 64 bits keeps index + 1 from overflowing at the largest int32.
  std::string name = "00" + std::to_string(std::int64_t{index} + 1);
  if (name.size() == 3) name.insert(0, "0");
  return name;
}

}  // namespace tessel
