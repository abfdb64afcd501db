#pragma once

#include <cstdint>
#include <string_view>

namespace tessel {

// The one conversion of a Double or Single to a 32-bit integer: truncation toward
// zero, NaN gives 0, values out of range saturate.
std::int32_t ToInt32(double value);

// Halves away from zero.
double Round(double value);
double Floor(double value);
double Ceil(double value);

// The number at the start of the text (sign, digits, decimal point, exponent),
// after leading blanks; 0 when there is none. "12abc" reads 12.
double Val(std::string_view text);
// True when the whole trimmed text is a number.
bool IsNumeric(std::string_view text);

}  // namespace tessel
