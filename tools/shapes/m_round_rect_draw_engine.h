#pragma once

#include <memory>

#include "tools/shapes/box_tool_engine.h"

namespace tessel {

class CurveShape;
class FigureShape;

// The rounded-rectangle tool: the box tools' rubber band and commit (BoxToolEngine)
// with a rectangle whose corners are rounded by a quarter of its shorter side. A
// release at the press point commits nothing. The committed figure is four straight
// sides joined by four quadratic corners.
class mRoundRectDrawEngine : public BoxToolEngine {
 public:
  // The figure of the last commit and its last segment.
  std::shared_ptr<FigureShape> figureShapeRect;
  std::shared_ptr<CurveShape> theCurve;
  // The corner radius of the last commit.
  double cornerRadius = 0;

 protected:
  // Builds the figure and commits it; its fill and its outline.
  virtual void RenderOval();
  virtual void RenderOvalFill();
  virtual void RenderOvalBorder();

  void CommitFigure() override { RenderOval(); }
  void FillFigure() override { RenderOvalFill(); }
  void OutlineFigure() override { RenderOvalBorder(); }
  // The band's corners follow the band, not the last commit's radius.
  void DrawBand() override;

 private:
  // The figure over ovalRect; sets cornerRadius.
  void BuildFigure();
};

}  // namespace tessel
