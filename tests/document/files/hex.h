/*
 * Hex turns hex text into bytes and ToHex turns bytes into lowercase digits without spaces, so
 * Hex(ToHex(b)) gives b back.
 */
#pragma once
// Byte-exact fixtures written as hex: "0000 0000 ff0000" (spaces are ignored).

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessel::testing {

inline std::string Hex(std::string_view text) {
  std::string bytes, digits;
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  // Anything but a hex digit is dropped first, so an odd count throws instead of losing a digit.
  if (digits.size() % 2) throw std::invalid_argument("odd number of hex digits");
  for (std::size_t i = 0; i < digits.size(); i += 2)
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  return bytes;
}

inline std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) text += {kDigits[b >> 4], kDigits[b & 15]};
  return text;
}

}  // namespace tessel::testing
