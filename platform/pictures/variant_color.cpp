/*
 * Turns a variant into a colour by its kind, tried in order: colour, integer, double, string.
 * Numbers and text pass through a 32-bit value, and other kinds give Color().
 */
#include "platform/pictures/variant_color.h"

#include <cstdint>

#include "platform/runtime/numeric.h"

namespace tessel {

Color ToColor(const Variant& v) {
  if (v.IsColor()) return v.ColorValue();
  if (v.IsInteger()) return Color::FromValue(static_cast<std::uint32_t>(v.IntegerValue()));
  if (v.IsDouble()) return Color::FromValue(static_cast<std::uint32_t>(ToInt32(v.DoubleValue())));
  if (v.IsString()) return Color::FromValue(static_cast<std::uint32_t>(ToInt32(Val(v.StringValue()))));
  return Color();
}

}  // namespace tessel
