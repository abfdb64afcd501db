#pragma once

#include <memory>

namespace tessel {
class Picture;
}

namespace tessel::resources {

// A sky with soft clouds, lit from above, for the backdrop of the splash and About
// windows. Empty when the picture cannot be made.
std::shared_ptr<Picture> MakeCloudBackdrop(int width, int height);

}  // namespace tessel::resources
