#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tessel {

// The one conversion of a Double or Single to a 32-bit integer: truncation toward
// zero, NaN gives 0, values out of range saturate.
// Inline, as it runs for every pixel of a view repaint.
inline std::int32_t ToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);  // truncates toward zero
}

// Halves away from zero.
double Round(double value);
inline double Floor(double value) { return std::floor(value); }
double Ceil(double value);

// The number at the start of the text (sign, digits, decimal point, exponent),
// after leading blanks; 0 when there is none. "12abc" reads 12.
double Val(std::string_view text);
// True when the whole trimmed text is a number.
bool IsNumeric(std::string_view text);

}  // namespace tessel
