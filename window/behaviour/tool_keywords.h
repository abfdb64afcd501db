#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The keywords of the window's settings, each in the index order of the button
// array that chooses it.

namespace tessel::ToolKeywords {

inline constexpr std::array<const char*, 5> kMainTools = {"pen", "brush", "smear", "scissors", "marker"};
inline constexpr std::array<const char*, 5> kShapeKinds = {"curve", "free", "oval", "rect", "roundrect"};
inline constexpr std::array<const char*, 3> kOutlineAndFill = {"filloutl", "fill", "outl"};

// The button index of a keyword, or -1 when it is none of them.
template <std::size_t N>
std::int32_t IndexOf(const std::array<const char*, N>& names, const std::string& name) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<std::int32_t>(i);
  return -1;
}

// The keyword of a button index, or empty for an index outside the array.
template <std::size_t N>
std::string KeywordAt(const std::array<const char*, N>& names, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)] : "";
}

}  // namespace tessel::ToolKeywords
