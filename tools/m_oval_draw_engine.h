#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/m_point.h"
#include "document/m_rect.h"
#include "platform/color.h"
#include "platform/object.h"
#include "tools/i_drawing_tool.h"
#include "tools/rubber_band.h"
#include "tools/shape_surface.h"

namespace tessel {

class OvalShape;
class TesselPicture;
class mBrush;

// The oval tool. The press fixes one corner; while the pointer is dragged a rubber
// band, the oval's outline, is drawn straight into the current surface with the
// surface's pen, the band before it wiped back from the surface's undo snapshot.
// The release wipes the last band and commits the oval: filled with the shape
// brush's dab, outlined with the pen, or cut out as a selection brush.
class mOvalDrawEngine : public Object, public iDrawingTool {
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
  // Stored only; the window sets the surfaces' pen colour itself.
  virtual void SetBorderColor(Color c);
  // Fills and outlines the last figure again, with the brush as it is now, and
  // reports it; nothing before the first commit.
  virtual void RepeatLast();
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
  bool selecting = false;

 protected:
  // The commit, its fill and its outline.
  virtual void RenderOval();
  virtual void RenderOvalFill();
  virtual void RenderOvalBorder();
  // theCenter = the centre pixel of r.
  virtual void GetCenter(const mRect& r);

  // The bound document's current surface, its pen and its undo snapshot.
  ShapeSurface target;
  // The press point, the previous pointer position and the band's area.
  RubberBand band;
  std::shared_ptr<OvalShape> theOval;
  bool filled = false;
  std::int32_t borderSize = 0;
  bool outlined = false;
  mPoint theCenter;
  Color borderColor;

 private:
  // A figure has been committed, so there is something to repeat.
  bool committed_ = false;
};

}  // namespace tessel
