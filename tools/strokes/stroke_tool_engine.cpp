#include "tools/strokes/stroke_tool_engine.h"

#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"

namespace tessel {

void StrokeToolEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  thePicture = picture;
  surface_ = picture ? picture->GetCanvas() : nullptr;
  mainG = surface_ ? &surface_->GetGraphics() : nullptr;
  erasingG = picture ? picture->GetErasingGraphics() : nullptr;
  pressed_ = false;
}

void StrokeToolEngine::SetFilled(bool b) { filled = b; }
void StrokeToolEngine::SetOutlined(bool b) { outlined = b; }
void StrokeToolEngine::SetStep(std::int32_t n) { pixelStep = n; }

void StrokeToolEngine::SetRandomPosition(bool on, std::int32_t pixels) {
  randomPosition = on;
  randomPixels = pixels;
}

void StrokeToolEngine::SetBorderSize(std::int32_t) {}
void StrokeToolEngine::SetBorderColor(Color) {}

}  // namespace tessel
