#include "platform/files/export_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include <QImageWriter>

namespace tessel {
namespace {

constexpr std::array<std::string_view, 1> kPng{"png"};
constexpr std::array<std::string_view, 3> kJpeg{"jpg", "jpeg", "jpe"};
constexpr std::array<std::string_view, 1> kBmp{"bmp"};
constexpr std::array<std::string_view, 2> kTiff{"tif", "tiff"};

const std::array<ExportFormat, 4> kFormats{{
    {"png", "PNG image (*.png)", kPng},
    {"jpeg", "JPEG image (*.jpg *.jpeg)", kJpeg},
    {"bmp", "BMP image (*.bmp)", kBmp},
    {"tiff", "TIFF image (*.tif *.tiff)", kTiff},
}};

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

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
  const std::string name = std::filesystem::path(typedPath).filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) {
    const std::string extension = Lower(name.substr(dot + 1));
    for (const ExportFormat& f : offered)
      if (std::ranges::find(f.extensions, extension) != f.extensions.end()) return {typedPath, f.format};
  }
  const bool endsInDot = !typedPath.empty() && typedPath.back() == '.';
  return {typedPath + (endsInDot ? "" : ".") + std::string(chosen.extensions.front()), chosen.format};
}

}  // namespace tessel
