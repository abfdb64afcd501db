/*
 * Stores the settings the window gives every shape tool; only the border colour also reaches the
 * bound surface's pen.
 */
#include "tools/shapes/shape_tool_engine.h"

#include "platform/pictures/graphics.h"

namespace tessel {

void ShapeToolEngine::SetFilled(bool value) { filled = value; }
void ShapeToolEngine::SetOutlined(bool value) { outlined = value; }
void ShapeToolEngine::SetBorderSize(std::int32_t size) { borderSize = size; }
void ShapeToolEngine::SetSelecting(bool value) { selecting = value; }
void ShapeToolEngine::SetBrush(const std::shared_ptr<mBrush>& brush) { endImage = brush; }

void ShapeToolEngine::SetBorderColor(Color c) {
  borderColor = c;
  // Skipped while no surface is bound; the colour is still stored.
  if (target.mainG) target.mainG->ForeColor = c;
}

ShapeCommitSteps ShapeToolEngine::ReportingSteps() {
  ShapeCommitSteps steps;
  // Captures this, so the steps must not outlive the tool.
  steps.selected = [this] {
    if (NewSelection) NewSelection();
  };
  return steps;
}

}  // namespace tessel
