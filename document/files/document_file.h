#pragma once
// The document file: the length-prefixed magic "tessel5file", the name, the
// resolution (Int16), the background as a plain picture record, the layer count
// (Int16), then each layer's pixels and mask as run-length picture records. Shapes,
// visibility, undo history and thumbnails are not stored.
//
// The writer is TesselPicture::SaveToBinary, the layer record mLayer's
// SaveLayerToBinary and OpenLayerFromBinary (all in document_file.cpp).

#include <cstdint>
#include <limits>
#include <memory>

#include "document/tessel_picture.h"
#include "platform/files/binary_stream.h"

namespace tessel::Files {

// The resolutions (dots per inch) a document file can hold: a positive Int16.
inline constexpr std::int32_t kLargestResolution = std::numeric_limits<std::int16_t>::max();
inline constexpr bool ResolutionStorable(std::int32_t dpi) { return dpi >= 1 && dpi <= kLargestResolution; }

// Reads a document file from the stream's position into a new document: the
// background current, every layer visible, without shapes and with 32 undo levels,
// the icon list's current item 0, no path. Empty for a wrong magic (nothing more is
// read, nothing is said) and for any damage: a record the stream does not hold
// whole, a size below 1 or over the picture limit, a run-length count below 1 or
// running past its picture, a layer count the bytes left cannot hold, or a picture
// that cannot be made. A resolution below 1 counts as 72.
std::shared_ptr<TesselPicture> OpenTesselPictureFromBinary(BinaryStream& stream);

}  // namespace tessel::Files
