#pragma once

#include <memory>

namespace tessel {
class Picture;
class mBrush;
}  // namespace tessel

namespace tessel::Globals {

// Reads a brush stored as one picture of four frames side by side, each a quarter
// of the width (truncated) and the whole height: transparency, shape, texture and
// colour. The brush takes the frames as MaterialKinds::kPicture materials and the shape frame
// as its shape, so its size is one frame's. A picture that cannot be split (too
// narrow, or a frame that cannot be made) gives the default brush.
std::shared_ptr<mBrush> LoadASavedAsPictBrush(const Picture& picture);

}  // namespace tessel::Globals
