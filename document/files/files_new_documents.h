#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"

namespace tessel::Files {

// What the user is told when a document cannot have its pictures.
inline constexpr char kPictureInitializationFailed[] =
    "Picture initialization failed. It is advisable to save and quit";

// Tells the user that a picture could not be had (kPictureInitializationFailed); while
// the program is starting, the start ends instead (EndIfStartingShortOfMemory).
void ReportPictureInitializationFailed();

// Whether the memory that can be had now holds a document of width x height pixels
// with this many layers, and alongside it the bytes that making it holds on the
// way; when it does not, the user has been told.
bool RoomForDocument(std::int32_t width, std::int32_t height, std::int32_t layers, std::int64_t alongside = 0);

// The document make gives, or nothing when its pictures could not be made (its
// error flag, or no memory), which the user is told; a document made without its
// auxiliary layer (the marker's) is told of too, and still given.
std::shared_ptr<TesselPicture> ReportedDocument(const std::function<std::shared_ptr<TesselPicture>()>& make);

// A new document without layers. When its pictures cannot be made, or the memory
// that can be had would not hold them, the user is told so and there is no
// document (empty). A document without its auxiliary layer (the marker's) is told
// of too, and still given.
std::shared_ptr<TesselPicture> NewTesselPicture(std::int32_t width, std::int32_t height, std::int32_t resolution,
                                                const std::string& name);

// A new document of pic's size at 72 dpi named "Untitled" whose background is pic,
// or empty when it cannot be made.
std::shared_ptr<TesselPicture> MakeATesselPictureFromAPicture(const Picture& pic);

}  // namespace tessel::Files
