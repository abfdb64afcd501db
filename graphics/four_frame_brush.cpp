/*
 * Cuts one picture into four equal-width frames and hands them to a new brush, so a brush stored
 * as a single picture can be loaded back.
 */
#include "graphics/four_frame_brush.h"

#include <array>

#include "brushes/m_brush.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"

namespace tessel::Globals {

std::shared_ptr<mBrush> LoadASavedAsPictBrush(const Picture& picture) {
  auto brush = std::make_shared<mBrush>();
  const int frameWidth = ToInt32(picture.Width() / 4.0);
  const int height = picture.Height();
  std::array<std::shared_ptr<Picture>, 4> frames;
  for (int k = 0; k < 4; ++k) {
    frames[k] = Picture::New(frameWidth, height);
    // A frame that cannot be made returns the brush before Make, so any frames already cut are
    // dropped.
    if (!frames[k]) return brush;
    // A plain copy of frame k, unscaled.
    frames[k]->GetGraphics().DrawPicture(picture, 0, 0, frameWidth, height, k * frameWidth, 0, frameWidth, height);
  }
  // The frames go to Make in the order 1, 3, 0, 2, not in stored order.
  brush->Make(frames[1], frames[3], frames[0], frames[2]);
  return brush;
}

}  // namespace tessel::Globals
