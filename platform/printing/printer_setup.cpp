/*
 * Writes a printer setup as one line of text and reads it back, and starts a new setup from a
 * high-resolution QPrinter through ReadPageLayout. SetupString writes a fixed first field, then
 * ';'-separated key=value fields. SetSetupString splits these fields and requires every key. It
 * checks each number's range and that the page lies inside the sheet, and it assigns to *this only
 * when all of these pass. Numbers go out through to_chars and come back through from_chars, which
 * gives the same double back.
 */
#include "platform/printing/printer_setup.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "platform/answers/responder.h"
#include "platform/internal/printer_qt.h"

namespace tessel {
namespace {

constexpr std::string_view kMagic = "TesselPageSetup 1";
// Bounds that no real sheet, printer or scale comes near.
constexpr double kMaxPoints = 200.0 * 72;  // 200 inches
// Resolutions and scales are also bounded by kMaxPoints in Numbers, before these limits apply.
constexpr int kMaxResolution = 100000;
constexpr double kMaxScale = 100;

std::string Number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: empty text, trailing characters, infinity and NaN all fail.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // Split always returns at least one part: empty text gives one empty part, and "a,,b" gives
  // three.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<std::vector<double>> Numbers(std::string_view text, std::size_t count) {
  const auto parts = Split(text, ',');
  if (parts.size() != count) return std::nullopt;
  std::vector<double> values;
  for (std::string_view part : parts) {
    const auto value = ParseNumber(part);
    if (!value || std::abs(*value) > kMaxPoints) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::optional<PointRect> Rect(std::string_view text) {
  const auto v = Numbers(text, 4);
  if (!v) return std::nullopt;
  return PointRect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::string RectText(const PointRect& r) {
  return Number(r.top) + "," + Number(r.left) + "," + Number(r.bottom) + "," + Number(r.right);
}

}  // namespace

PrinterSetup::PrinterSetup() {
  const QPrinter printer(QPrinter::HighResolution);
  ReadPageLayout(printer, *this);
}

std::string PrinterSetup::SetupString() const {
  std::string name;
  for (char c : PaperName)
    if (c != ';' && c != '=') name += c;  // the string's own separators
  return std::string(kMagic) + ";paper=" + name + ";customPaper=" + (CustomPaper ? "1" : "0") +
         ";orientation=" + (Landscape ? "landscape" : "portrait") +
         ";resolution=" + std::to_string(HorizontalResolution) + "," + std::to_string(VerticalResolution) +
         ";scale=" + Number(HorizontalScale) + "," + Number(VerticalScale) + ";paperRect=" + RectText(PaperRect) +
         ";pageRect=" + RectText(PageRect);
}

bool PrinterSetup::SetSetupString(std::string_view text) {
  const auto fields = Split(text, ';');
  if (fields.empty() || fields[0] != kMagic) return false;
  std::map<std::string_view, std::string_view> values;
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::size_t equals = fields[i].find('=');
    if (equals == std::string_view::npos) return false;
    // A later duplicate key replaces an earlier one, and unknown keys are stored but not used. A
    // value may contain '=', since only the first one splits the field. A field without '=', such
    // as the empty one after a trailing ';', fails the whole string.
    values[fields[i].substr(0, equals)] = fields[i].substr(equals + 1);
  }
  for (std::string_view key : {"paper", "customPaper", "orientation", "resolution", "scale", "paperRect", "pageRect"})
    if (!values.contains(key)) return false;

  // Fields go into a copy so that a failure further down leaves *this as it was.
  PrinterSetup read = *this;
  read.PaperName = std::string(values["paper"]);
  const std::string_view custom = values["customPaper"], orientation = values["orientation"];
  if ((custom != "0" && custom != "1") || (orientation != "portrait" && orientation != "landscape")) return false;
  read.CustomPaper = custom == "1";
  read.Landscape = orientation == "landscape";
  const auto resolution = Numbers(values["resolution"], 2);
  const auto scale = Numbers(values["scale"], 2);
  const auto paper = Rect(values["paperRect"]);
  const auto page = Rect(values["pageRect"]);
  if (!resolution || !scale || !paper || !page) return false;
  for (double dpi : *resolution)
    if (dpi < 1 || dpi > kMaxResolution || dpi != std::floor(dpi)) return false;
  for (double factor : *scale)
    if (!(factor > 0) || factor > kMaxScale) return false;
  // A page of its own size, inside its sheet.
  if (!(page->Width() > 0) || !(page->Height() > 0) || paper->left > page->left || paper->top > page->top ||
      paper->right < page->right || paper->bottom < page->bottom)
    return false;
  // The resolutions are whole numbers, so int keeps them exactly.
  read.HorizontalResolution = int((*resolution)[0]);
  read.VerticalResolution = int((*resolution)[1]);
  read.HorizontalScale = (*scale)[0];
  read.VerticalScale = (*scale)[1];
  read.PaperRect = *paper;
  read.PageRect = *page;
  *this = read;
  return true;
}

bool PrinterSetup::PageSetupDialog() { return CurrentResponder().ShowPageSetupDialog(*this); }

}  // namespace tessel
