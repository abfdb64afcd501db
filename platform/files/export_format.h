#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// An image format the export dialog offers: the writer's name, the dialog's filter
// text and the extensions that name it, the first one added to names without one.
struct ExportFormat {
  std::string_view format;
  std::string_view filter;
  std::span<const std::string_view> extensions;
};

// The formats of the export dialog that the image writers can write, in the order
// offered; the first is chosen unless the user picks another.
std::vector<ExportFormat> OfferedExportFormats();

struct ExportTarget {
  std::string path;
  std::string_view format;
};

// Where and how an export writes, from the name the user typed and the type chosen
// in the dialog: an extension that names one of the offered formats (letter case
// ignored) chooses that format and the name stays; otherwise the chosen type
// applies and its extension is added to the name.
ExportTarget ChooseExportTarget(const std::string& typedPath, const ExportFormat& chosen,
                                std::span<const ExportFormat> offered);

}  // namespace tessel
