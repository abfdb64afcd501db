#pragma once

#include <cstdint>
#include <memory>

#include "graphics/m_rect.h"
#include "platform/pictures/color.h"
#include "platform/runtime/object.h"
#include "tools/i_drawing_tool.h"
#include "tools/tool_surface.h"

namespace tessel {

class TesselPicture;
class mBrush;

// What the two stroke tools (brush and smear) share: the settings the window gives
// them both (fill, outline, step, random position), the brush whose dab they lay and
// the surface they paint into. So the window hands both the same brush and switches
// through one type, and an engine of the family that lacked one would not compile.
//
// Each tool declares its own repaint and NewStroke events, since what they carry
// differs: the brush reports whether the stroke has moved with each rectangle.
class StrokeToolEngine : public Object, public iDrawingTool {
 public:
  // Binds the brush and resets the step, the jitter and what the tool keeps of a stroke.
  virtual void Init(std::shared_ptr<mBrush> brush) = 0;
  // Binds the document's current surface and its undo snapshot. A stroke begun on
  // another surface is not finished on this one.
  virtual void SetG(const std::shared_ptr<TesselPicture>& picture);
  virtual void SetFilled(bool b);
  virtual void SetOutlined(bool b);
  virtual void SetStep(std::int32_t n);
  virtual void SetRandomPosition(bool on, std::int32_t pixels);
  // The jitter range in force, kept while the jitter is off.
  std::int32_t RandomPixels() const { return randomPixels; }
  // The outline's width and colour. A tool that outlines with a pen of its own keeps
  // them; by default they are not taken (the smear outlines with the surface's pen).
  virtual void SetBorderSize(std::int32_t n);
  virtual void SetBorderColor(Color c);

 protected:
  // The document's current surface painted on.
  ToolSurface target;
  std::shared_ptr<mBrush> CurrentBrush;
  // The last pointer position that laid a dab or picked one up.
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  bool outlined = false;
  bool filled = false;
  std::int32_t pixelStep = 1;
  bool randomPosition = false;
  std::int32_t randomPixels = 100;

  // A stroke is under way: a press has come and its release has not.
  bool pressed_ = false;
  // What the event under way, and the whole stroke, painted: dabs at their size of
  // the moment and outlines as far as they reach. The reported rectangles are
  // widened to hold it, so a dab resized during the stroke or an outline wider than
  // its margin is still repainted and recorded.
  mRect eventPainted_;
  mRect strokePainted_;
};

}  // namespace tessel
