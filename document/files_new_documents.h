#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/tessel_picture.h"
#include "platform/picture.h"

namespace tessel::Files {

// A new document without layers. When its pictures cannot be made, the user is
// told so and there is no document (empty).
std::shared_ptr<TesselPicture> NewTesselPicture(std::int32_t width, std::int32_t height, std::int32_t resolution,
                                                const std::string& name);

// A new document of pic's size at 72 dpi named "Untitled" whose background is pic,
// or empty when it cannot be made.
std::shared_ptr<TesselPicture> MakeATesselPictureFromAPicture(const Picture& pic);

}  // namespace tessel::Files
