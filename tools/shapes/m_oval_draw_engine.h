#pragma once

#include <memory>

#include "graphics/m_point.h"
#include "graphics/m_rect.h"
#include "tools/shapes/box_tool_engine.h"

namespace tessel {

class OvalShape;

// The oval tool: the box tools' rubber band and commit (BoxToolEngine) with an oval.
// The release builds the oval and commits it only when the figure rectangle is more
// than a pixel wide and high; the dab is centred on the figure.
class mOvalDrawEngine : public BoxToolEngine {
 public:
  // Also puts the centre at (0, 0).
  void Init(const std::shared_ptr<mBrush>& brush) override;
  // Stored only; the window sets the surfaces' pen colour itself.
  void SetBorderColor(Color c) override;

 protected:
  // The commit, its fill and its outline.
  virtual void RenderOval();
  virtual void RenderOvalFill();
  virtual void RenderOvalBorder();
  // theCenter = the centre pixel of r.
  virtual void GetCenter(const mRect& r);

  void CommitFigure() override { RenderOval(); }
  void FillFigure() override { RenderOvalFill(); }
  void OutlineFigure() override { RenderOvalBorder(); }
  // Builds the oval over ovalRect and finds its centre, whether or not it is committed.
  bool FigureAtRelease() override;
  // The dab centred on the figure rectangle.
  mPoint BrushPlace() const override;

  std::shared_ptr<OvalShape> theOval;
  mPoint theCenter;
};

}  // namespace tessel
