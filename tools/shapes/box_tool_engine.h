#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_point.h"
#include "graphics/m_rect.h"
#include "tools/shapes/rubber_band.h"
#include "tools/shapes/shape_tool_engine.h"

namespace tessel {

class Object2D;
class TesselPicture;

// The box tools: oval, rectangle and rounded rectangle, each a figure given by two
// corners. The press fixes one corner; while the pointer is dragged a rubber band,
// the figure's outline, is drawn straight into the current surface with the
// surface's pen, the band before it wiped back from the surface's undo snapshot. The
// release wipes the last band and commits the figure: filled with the shape brush's
// dab, outlined with the pen, or cut out as a selection brush. The gesture, the
// commit and the repeat are the same for all three; each tool gives its figure, its
// fill, its outline and where its dab lies.
//
// The one contract a tool keeps on its own: its band and its outline change no pixel
// outside ovalRect, which is what the engine reports. Graphics's frames (DrawRect,
// DrawOval, DrawRoundRect) stay inside the rectangle they are given; the pen of a
// line or polygon hangs right of and below its points, so a figure drawn with lines
// keeps its points a pen's width less one pixel inside the right and bottom edges,
// and a box smaller than the pen has no outline.
class BoxToolEngine : public ShapeToolEngine {
 public:
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  // The coordinates are not used: the figure rectangle is the last drag event's.
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Border 1, outlined and not filled; the brush receives every committed figure.
  void Init(const std::shared_ptr<mBrush>& brush) override;
  void SetG(const std::shared_ptr<TesselPicture>& picture) override;
  // Fills and outlines the last figure rectangle again, with the brush as it is now,
  // and reports it; nothing before the first commit.
  void RepeatLast() override;

  // Raised during the drag with the previous band's area grown by 10 pixels, and
  // after a selection with the figure rectangle.
  std::function<void(const mRect&)> UpdateDisplay;
  // Paint was laid over the figure rectangle.
  std::function<void(const mRect&)> NewShape;

  // The figure rectangle of the last drag event.
  mRect ovalRect;

 protected:
  // The tool's commit of the release; its fill and its outline, which RepeatLast
  // runs on their own.
  virtual void CommitFigure() = 0;
  virtual void FillFigure() = 0;
  virtual void OutlineFigure() = 0;
  // The band over ovalRect: the figure's outline unless the tool draws it otherwise.
  virtual void DrawBand();
  // Whether a drag to (x, y) moves the band; every drag does unless the tool says not.
  virtual bool MovesBand(std::int32_t x, std::int32_t y) const;
  // Asked by the release once the last band is wiped: whether the gesture left a
  // figure to commit. By default, unless the pointer is back at the press point.
  virtual bool FigureAtRelease();
  // Where the dab's top-left corner goes, asked once the brush has made its dab from
  // the figure. By default ovalRect's top-left corner.
  virtual mPoint BrushPlace() const;

  // The commit over ovalRect: the brush takes the figure and its place, then the
  // fill and outline, or the selection, and the report.
  void CommitBox(const std::shared_ptr<Object2D>& figure);
  // The dab with its top-left corner at ovalRect's.
  void StampAtCorner();

  // The press point, the previous pointer position and the band's area.
  RubberBand band;

 private:
  // A figure has been committed, so there is something to repeat.
  bool committed_ = false;
};

}  // namespace tessel
