#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/m_rect.h"
#include "platform/color.h"
#include "platform/object.h"
#include "tools/i_drawing_tool.h"
#include "tools/rubber_band.h"
#include "tools/shape_surface.h"

namespace tessel {

class CurveShape;
class FigureShape;
class TesselPicture;
class mBrush;

// The rounded-rectangle tool: the oval tool's rubber band and commit with a
// rectangle whose corners are rounded by a quarter of its shorter side. A release
// at the press point commits nothing. The committed figure is four straight sides
// joined by four quadratic corners.
class mRoundRectDrawEngine : public Object, public iDrawingTool {
 public:
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Border 1, outlined and not filled; the brush receives every committed figure.
  virtual void Init(const std::shared_ptr<mBrush>& brush);
  virtual void SetFilled(bool value);
  // Stored only: the band and the outline take the surface's own pen.
  virtual void SetBorderSize(std::int32_t size);
  virtual void SetOutlined(bool value);
  // Binds the document's current surface and its undo snapshot.
  virtual void SetG(const std::shared_ptr<TesselPicture>& picture);
  // Fills and outlines the last figure rectangle again, with the brush as it is
  // now, and reports it; nothing before the first commit.
  virtual void RepeatLast();
  // Also the pen colour of the bound surface.
  virtual void SetBorderColor(Color c);
  virtual void SetSelecting(bool value);
  virtual void SetBrush(const std::shared_ptr<mBrush>& brush);

  // Raised during the drag with the previous band's area grown by 10 pixels, and
  // after a selection with the figure rectangle.
  std::function<void(const mRect&)> UpdateDisplay;
  // Paint was laid over the figure rectangle.
  std::function<void(const mRect&)> NewShape;
  // The brush now holds a selection.
  std::function<void()> NewSelection;

  // The figure rectangle of the last drag event.
  mRect ovalRect;
  std::shared_ptr<mBrush> endImage;
  // The figure of the last commit and its last segment.
  std::shared_ptr<FigureShape> figureShapeRect;
  std::shared_ptr<CurveShape> theCurve;
  // The corner radius of the last commit.
  double cornerRadius = 0;
  bool selecting = false;

 protected:
  // Builds the figure and commits it; its fill and its outline.
  virtual void RenderOval();
  virtual void RenderOvalFill();
  virtual void RenderOvalBorder();

  // The bound document's current surface, its pen and its undo snapshot.
  ShapeSurface target;
  // The press point, the previous pointer position and the band's area.
  RubberBand band;
  bool filled = false;
  std::int32_t borderSize = 0;
  bool outlined = false;
  Color borderColor;

 private:
  // The figure over ovalRect; sets cornerRadius.
  void BuildFigure();

  // A figure has been committed, so there is something to repeat.
  bool committed_ = false;
};

}  // namespace tessel
