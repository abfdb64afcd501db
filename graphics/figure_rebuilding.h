#pragma once

#include <functional>
#include <memory>

namespace tessel {

class FigureShape;

// What a rebuilt figure takes over from its source besides each curve's Order and
// points. Coordinates go through mapX and mapY; Segments is scaled by
// segmentFactor and converted to an integer.
struct FigureCarry {
  enum class FigureBorder {
    None,              // the new figure keeps a new figure's border
    BeforeEachAppend,  // set from the source just before each curve is appended
    AfterCurves,       // set from the source once, after the last curve
  };

  std::function<double(double)> mapX = [](double x) { return x; };
  std::function<double(double)> mapY = [](double y) { return y; };
  double segmentFactor = 1;
  bool curveBorderWidth = false;
  FigureBorder figureBorder = FigureBorder::None;
};

// A new figure with a new curve for each of source's, filled as carry says, with
// exactly the control points each curve's Order uses. Yields once per curve.
std::shared_ptr<FigureShape> RebuildFigure(const FigureShape& source, const FigureCarry& carry);

}  // namespace tessel
