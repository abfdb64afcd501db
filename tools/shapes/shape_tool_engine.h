#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/pictures/color.h"
#include "platform/runtime/object.h"
#include "tools/i_drawing_tool.h"
#include "tools/shapes/shape_commit.h"
#include "tools/tool_surface.h"

namespace tessel {

class TesselPicture;
class mBrush;

// What the five shape tools (curve, free-hand, oval, rectangle, rounded rectangle)
// share: the settings the window gives them all, the brush that receives every
// finished figure, the surface they draw into, and the report of a selection. So the
// window can hand all five the same brush, mode and switches through one type.
//
// Each tool declares its own repaint and NewShape events, since what they carry
// differs: the box tools report a rectangle, the free-hand and curve tools the
// figure with it.
class ShapeToolEngine : public Object, public iDrawingTool {
 public:
  // Once, when the window opens: the brush that receives every committed figure, and
  // the tool's starting settings.
  virtual void Init(const std::shared_ptr<mBrush>& brush) = 0;
  // Binds the document's current surface and its undo snapshot.
  virtual void SetG(const std::shared_ptr<TesselPicture>& picture) = 0;
  virtual void SetFilled(bool value);
  virtual void SetOutlined(bool value);
  // Stored; the outline and the previews take the surface's own pen, which the
  // window sets with the document's pen size.
  virtual void SetBorderSize(std::int32_t size);
  // The line colour, and the pen colour of the bound surface.
  virtual void SetBorderColor(Color c);
  // A selection brush is cut out of the surface instead of paint being laid.
  virtual void SetSelecting(bool value);
  // The window hands one and the same brush object to all five tools.
  virtual void SetBrush(const std::shared_ptr<mBrush>& brush);
  // Lays the last figure again with the brush and settings of now, and reports it.
  virtual void RepeatLast() = 0;

  // The brush now holds a selection.
  std::function<void()> NewSelection;

  // The brush that receives every finished figure.
  std::shared_ptr<mBrush> endImage;
  bool selecting = false;

 protected:
  // A commit's steps with the selection report filled in; the tool adds the rest.
  ShapeCommitSteps ReportingSteps();

  // The document's current surface drawn on, its pen and its undo snapshot.
  ToolSurface target;
  bool filled = false;
  bool outlined = false;
  std::int32_t borderSize = 0;
  Color borderColor;
};

}  // namespace tessel
