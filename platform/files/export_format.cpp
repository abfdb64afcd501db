/*
 * Lists the image formats the export dialog can offer, keeping those Qt's image writers support.
 * It also picks the path and writer format for an export from what the user typed.
 */
#include "platform/files/export_format.h"

#include <algorithm>
#include <array>

#include <QImageWriter>

#include "platform/files/typed_file_name.h"

namespace tessel {
namespace {

// These are static arrays, so the spans in kFormats stay valid for the whole program.
constexpr std::array<std::string_view, 1> kPng{"png"};
constexpr std::array<std::string_view, 3> kJpeg{"jpg", "jpeg", "jpe"};
constexpr std::array<std::string_view, 1> kBmp{"bmp"};
constexpr std::array<std::string_view, 2> kTiff{"tif", "tiff"};

// The order here is the order the formats are offered in.
const std::array<ExportFormat, 4> kFormats{{
    {"png", "PNG image (*.png)", kPng},
    {"jpeg", "JPEG image (*.jpg *.jpeg)", kJpeg},
    {"bmp", "BMP image (*.bmp)", kBmp},
    {"tiff", "TIFF image (*.tif *.tiff)", kTiff},
}};

}  // namespace

std::vector<ExportFormat> OfferedExportFormats() {
  const auto writable = QImageWriter::supportedImageFormats();
  std::vector<ExportFormat> offered;
  for (const ExportFormat& f : kFormats)
    if (writable.contains(QByteArray(f.format.data(), qsizetype(f.format.size())))) offered.push_back(f);
  return offered;
}

ExportTarget ChooseExportTarget(const std::string& typedPath, const ExportFormat& chosen,
                                std::span<const ExportFormat> offered) {
  const std::string extension = TypedExtension(typedPath);
  // An extension names a format only among the offered ones, so with TIFF not writable "scan.tif"
  // falls through to the chosen type. With "photo.jpg" typed and PNG chosen, the name stays and
  // JPEG is used.
  for (const ExportFormat& f : offered)
    if (std::ranges::find(f.extensions, extension) != f.extensions.end()) return {typedPath, f.format};
  // With no match, the chosen type's first extension is added, such as png for PNG.
  return {WithExtensionAdded(typedPath, chosen.extensions.front()), chosen.format};
}

}  // namespace tessel
