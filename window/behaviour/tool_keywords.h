#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The keywords of the window's tool settings, each in the index order of the row of
// toggle buttons that chooses it.

namespace tessel::ToolKeywords {

inline constexpr std::array<std::string_view, 5> kMainTools = {"pen", "brush", "smear", "scissors", "marker"};
inline constexpr std::array<std::string_view, 5> kDrawKinds = {"curve", "free", "oval", "rect", "roundrect"};
inline constexpr std::array<std::string_view, 3> kFillKinds = {"filloutl", "fill", "outl"};
inline constexpr std::array<std::string_view, 3> kCurveKinds = {"twopoint", "onepoint", "line"};
inline constexpr std::array<std::string_view, 3> kMaterialSources = {"file", "gradient", "flat"};

// The button index of a keyword, when it is one of the row's.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& kinds, std::string_view kind) {
  for (std::size_t i = 0; i < N; ++i)
    if (kinds[i] == kind) return i;
  return std::nullopt;
}

// The keyword of a button index, when the index lies in the row.
template <std::size_t N>
std::optional<std::string_view> KindAt(const std::array<std::string_view, N>& kinds, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return std::nullopt;
  return kinds[static_cast<std::size_t>(index)];
}

}  // namespace tessel::ToolKeywords
