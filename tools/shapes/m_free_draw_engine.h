#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_rect.h"
#include "platform/runtime/variant.h"
#include "tools/shapes/shape_tool_engine.h"

namespace tessel {

class CurveShape;
class FigureShape;
class TesselPicture;
class mPolygon;

// The free-hand tool. The pointer's path is sampled into points at least 3 pixels
// apart, each new piece drawn at once as a trail straight into the current surface.
// The release wipes the trail back from the surface's undo snapshot, makes the
// points a figure of straight segments and commits it like the other shape tools
// (ShapeToolEngine): filled with the shape brush's dab, outlined with the pen, or cut
// out as a selection brush.
//
// Points are kept less half the border width, so a pen hanging right of and below
// them lies centred on the pointer's path.
class mFreeDrawEngine : public ShapeToolEngine {
 public:
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Filled, outlined and closed, border 1; the brush receives every committed figure.
  void Init(const std::shared_ptr<mBrush>& brush) override;
  // The pen of the trail and the outline, and the figure's border width.
  void SetBorderSize(std::int32_t n) override;
  void SetG(const std::shared_ptr<TesselPicture>& picture) override;
  // The outline is joined back from the last point to the first.
  virtual void SetClosed(bool b);
  // Fills and outlines the last committed figure again, with the brush as it is
  // now, and reports it; nothing when no figure was committed since the last press.
  void RepeatLast() override;

  // Raised for each piece of trail with its box grown by 10 pixels, and after a
  // selection with the figure's box grown by the border width.
  std::function<void(const mRect&)> UpdateDisplay;
  // Paint was laid over the rectangle; the variant holds the figure (thePolygon).
  std::function<void(const mRect&, const Variant&)> NewShape;

 protected:
  virtual void AddToPolygon(const std::shared_ptr<CurveShape>& segment);
  // A new, empty figure with the current border width.
  virtual void NewPolygon();
  virtual void RenderPolygonBorder();
  virtual void RenderPolygonFill();
  // The commit of the figure over the point list's box.
  virtual void RenderPolygon();

  std::shared_ptr<CurveShape> theCurve;
  // The last sampled point.
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::shared_ptr<FigureShape> thePolygon;
  // The sampled points of the current or last stroke, with their box.
  std::shared_ptr<mPolygon> firstPoly;
  bool closed = false;
  std::int32_t lineOffset = 0;

 private:
  // The point list's box grown by the border width on every side: where the trail
  // and the committed outline lie.
  mRect GrownBox() const;
  // Wipes a trail still standing in the surface, as when the document is switched
  // mid-stroke.
  void WipeTrail();

  bool pressed_ = false;
  // The point list describes a committed figure.
  bool committed_ = false;
};

}  // namespace tessel
