#pragma once

#include <cstdint>

namespace tessel {

// What the document window drives the current drawing tool through. One press gives
// a tool one MouseDown, any number of MouseDrag calls (possibly repeating the last
// point) and one MouseUp, in picture pixels that may lie outside the document.
class iDrawingTool {
 public:
  virtual ~iDrawingTool() = default;
  virtual void MouseDown(std::int32_t x, std::int32_t y) = 0;
  virtual void MouseDrag(std::int32_t x, std::int32_t y) = 0;
  virtual void MouseUp(std::int32_t x, std::int32_t y) = 0;
};

}  // namespace tessel
