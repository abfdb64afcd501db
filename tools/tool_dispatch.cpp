/*
 * Routes a view press to the current drawing tool, with its picture point rounded to whole pixels.
 */
#include "tools/tool_dispatch.h"

#include "document/tessel_picture.h"
#include "platform/answers/modal.h"
#include "platform/runtime/numeric.h"
#include "tools/i_drawing_tool.h"

namespace tessel {

void DispatchToTool(const TesselPicture* shown, iDrawingTool* tool, ToolCall call, const mPoint& p) {
  if (shown == nullptr) return;
  // Only the press beeps on a hidden layer; its drags and release return silently.
  if (!shown->GetLayerVisibility()) {
    if (call == ToolCall::MouseDown) Beep();
    return;
  }
  if (tool == nullptr) return;
  // Rounded once, before the switch, so every kind of call receives the same pixel.
  const std::int32_t x = ToInt32(p.x), y = ToInt32(p.y);
  switch (call) {
    case ToolCall::MouseDown:
      tool->MouseDown(x, y);
      break;
    case ToolCall::MouseDrag:
      tool->MouseDrag(x, y);
      break;
    case ToolCall::MouseUp:
      tool->MouseUp(x, y);
      break;
  }
}

}  // namespace tessel
