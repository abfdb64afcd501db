#pragma once

#include "graphics/m_point.h"

namespace tessel {

class TesselPicture;
class iDrawingTool;

enum class ToolCall { MouseDown, MouseDrag, MouseUp };

// The document window's rule for a drawing press that the view passes on. With no
// document shown nothing happens. On a hidden mask layer the press beeps and its
// drags and release are dropped. Otherwise the current tool (if any) gets the call
// at the point's picture pixel.
void DispatchToTool(const TesselPicture* shown, iDrawingTool* tool, ToolCall call, const mPoint& p);

}  // namespace tessel
