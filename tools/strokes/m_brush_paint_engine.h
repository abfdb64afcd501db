#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_rect.h"
#include "platform/pictures/color.h"
#include "tools/strokes/stroke_tool_engine.h"

namespace tessel {

class mBrush;
class mPolygon;

// The brush tool: stamps the brush's dab straight into the current surface, one at
// the press and one on every drag event at least the step away from the last, with
// optional jitter of the drag dabs, an outline of the brush's shape around each dab,
// and a repeat mode that replays the previous stroke, centred on the pointer, in
// place of each dab. The settings it shares with the smear are the stroke family's
// (StrokeToolEngine).
class mBrushPaintEngine : public StrokeToolEngine {
 public:
  // An empty pattern until a stroke is painted.
  mBrushPaintEngine();
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Binds the brush and resets the step, the jitter and repeat mode.
  void Init(std::shared_ptr<mBrush> brush) override;
  virtual void SetBrush(std::shared_ptr<mBrush> brush);
  // The outline around each dab takes this width and colour.
  void SetBorderSize(std::int32_t n) override;
  void SetBorderColor(Color c) override;
  // Repeat mode stays off until a stroke of at least two dabs has been painted.
  virtual void SetRepeatingstroke(bool on);

  // A dab or replay was drawn inside the rectangle; the flag is hasMoved.
  std::function<void(const mRect&, bool)> UpdateDisplay;
  // The stroke ended; the rectangle covers all it drew; the flag is hasMoved.
  std::function<void(const mRect&, bool)> NewStroke;

  // A drag event of the current stroke has laid a dab.
  bool hasMoved = false;

 protected:
  // Outlines the brush's shape around the dab whose top-left corner is (x, y).
  virtual void DrawOutline(std::int32_t x, std::int32_t y);
  // A dab, an outline or both at every point of the polygon.
  virtual void PaintStroke(const mPolygon& polygon);

  std::shared_ptr<mPolygon> stroke;
  std::int32_t borderSize = 0;
  Color borderColor;
  bool repeatingStroke = false;
  std::shared_ptr<mPolygon> lastStroke;

 private:
  // The dab, or in repeat mode the replay, for the dab corner (x0, y0); the
  // rectangle it may have changed.
  mRect Lay(std::int32_t x0, std::int32_t y0);
  // The dab and its outline with the top-left corner at (x, y), as filled and outlined say.
  void Stamp(std::int32_t x, std::int32_t y);
};

}  // namespace tessel
