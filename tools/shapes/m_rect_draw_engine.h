#pragma once

#include <cstdint>
#include <memory>

#include "tools/shapes/box_tool_engine.h"

namespace tessel {

class CurveShape;
class FigureShape;

// The rectangle tool: the box tools' rubber band and commit (BoxToolEngine) with a
// rectangle. The band moves only when the pointer has moved at least a pixel, and a
// release at the press point commits nothing. The committed figure is four straight
// segments.
class mRectDrawEngine : public BoxToolEngine {
 public:
  // The figure of the last commit.
  std::shared_ptr<FigureShape> figureShapeRect;

 protected:
  // Builds the figure and commits it; its fill and its outline.
  virtual void RenderRect();
  virtual void RenderRectFill();
  virtual void RenderRectBorder();

  void CommitFigure() override { RenderRect(); }
  void FillFigure() override { RenderRectFill(); }
  void OutlineFigure() override { RenderRectBorder(); }
  bool MovesBand(std::int32_t x, std::int32_t y) const override;

  // The last segment built.
  std::shared_ptr<CurveShape> theCurve;
};

}  // namespace tessel
