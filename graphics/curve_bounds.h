#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/m_rect.h"

namespace tessel {
class CurveShape;
class FigureShape;
}  // namespace tessel

// Pixel extents of curves and figures, taken from the points exactly as the curves
// store them: the figure's own position, rotation and scale play no part.
namespace tessel::Globals {

// The smallest ("min") or largest ("max") "x" or "y" over the curve's start, end and
// the control points its Order uses; 0 for any other axis or mode word.
std::int32_t GetCurveMinOrMax(const CurveShape& curve, std::string_view axis, std::string_view mode);
// The box of whole pixels holding every point of every curve (both ends included);
// all four 0 for a figure without curves.
mRect GetPolygonRect(const FigureShape& figure);
// Repaint area of a curve being edited: its box grown for the curve's outline and
// for the edit handles drawn on its points.
mRect GetCurveRectWithPoints(const CurveShape& curve);
// Repaint area of a curve: its box grown for the curve's outline.
mRect GetCurveRectWithLines(const CurveShape& curve);
// Repaint area of a figure: its box grown for the figure's own outline; all four 0
// for a figure without curves.
mRect GetFigureRectWithLines(const FigureShape& figure);

}  // namespace tessel::Globals
