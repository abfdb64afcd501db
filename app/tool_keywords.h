#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The keywords of the window's tool and material settings, each named once; the rows
// list them in the index order of the toggle buttons that choose them.

namespace tessel::ToolKeywords {

// Main tools.
inline constexpr char kPen[] = "pen";
inline constexpr char kBrush[] = "brush";
inline constexpr char kSmear[] = "smear";
inline constexpr char kScissors[] = "scissors";
inline constexpr char kMarker[] = "marker";
// The pen's figures.
inline constexpr char kCurve[] = "curve";
inline constexpr char kFree[] = "free";
inline constexpr char kOval[] = "oval";
inline constexpr char kRect[] = "rect";
inline constexpr char kRoundRect[] = "roundrect";
// Filled, outlined or both.
inline constexpr char kFillAndOutline[] = "filloutl";
inline constexpr char kFill[] = "fill";
inline constexpr char kOutline[] = "outl";
// The curve's kinds.
inline constexpr char kTwoPoint[] = "twopoint";
inline constexpr char kOnePoint[] = "onepoint";
inline constexpr char kLine[] = "line";
// Where the colour and the transparency come from.
inline constexpr char kFile[] = "file";
inline constexpr char kGradient[] = "gradient";
inline constexpr char kFlat[] = "flat";
// Where the shapes the shape strip shows come from.
inline constexpr char kVector[] = "vector";
inline constexpr char kBitmap[] = "bitmap";

inline constexpr std::array<std::string_view, 5> kMainTools = {kPen, kBrush, kSmear, kScissors, kMarker};
inline constexpr std::array<std::string_view, 5> kDrawKinds = {kCurve, kFree, kOval, kRect, kRoundRect};
inline constexpr std::array<std::string_view, 3> kFillKinds = {kFillAndOutline, kFill, kOutline};
inline constexpr std::array<std::string_view, 3> kCurveKinds = {kTwoPoint, kOnePoint, kLine};
inline constexpr std::array<std::string_view, 3> kMaterialSources = {kFile, kGradient, kFlat};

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
