#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_rect.h"
#include "tools/strokes/stroke_tool_engine.h"

namespace tessel {

class mBrush;
class mPolygon;

// The smear tool: alternately picks up the current surface under the brush's dab
// (the pick-up becomes the brush's colour) and lays it down one step further on,
// so the colours under the stroke are carried along it. The settings it shares with
// the brush are the stroke family's (StrokeToolEngine); it takes no outline width or
// colour of its own.
class mSmearPaintEngine : public StrokeToolEngine {
 public:
  // Fills its lay-downs until told otherwise.
  mSmearPaintEngine();
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Binds the brush (shared with the brush tool) and resets step, fill and jitter.
  void Init(std::shared_ptr<mBrush> brush) override;

  // Raised after every lay-down with the rectangle just painted.
  std::function<void(const mRect&)> UpdateDisplay;
  // Raised at the release with the area of the whole stroke.
  std::function<void(const mRect&)> NewStroke;

  // The top-left dab corners of the current stroke, pick-ups and lay-downs alike.
  std::shared_ptr<mPolygon> stroke;

 protected:
  // Outlines the brush's polygon shape with its base points moved to (x, y).
  virtual void DrawOutline(std::int32_t x, std::int32_t y);

  // 1: the brush holds a pick-up that the next step lays down; 0: the next step picks up.
  std::int32_t state = 0;

 private:
  // The surface's w x h pixels at (px, py) become the brush's colour.
  void PickUp(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h);
};

}  // namespace tessel
