/*
 * Default setters shared by the stroke tools, storing the window's settings in the fields the
 * tools read while laying dabs.
 */
#include "tools/strokes/stroke_tool_engine.h"

namespace tessel {

void StrokeToolEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  target.Bind(picture);
  // Clearing pressed_ keeps a stroke begun on the previous surface from finishing here.
  pressed_ = false;
}

void StrokeToolEngine::SetFilled(bool b) { filled = b; }
void StrokeToolEngine::SetOutlined(bool b) { outlined = b; }
void StrokeToolEngine::SetStep(std::int32_t n) { pixelStep = n; }

void StrokeToolEngine::SetRandomPosition(bool on, std::int32_t pixels) {
  randomPosition = on;
  randomPixels = pixels;
}

// Width and colour are ignored by default.
void StrokeToolEngine::SetBorderSize(std::int32_t) {}
void StrokeToolEngine::SetBorderColor(Color) {}

}  // namespace tessel
