// The polygon text file: reading, writing and the dialogs that lead to them.
#include <algorithm>
#include <string>
#include <vector>

#include "brushes/m_polygon.h"
#include "platform/answers/responder.h"
#include "platform/files/folder_item.h"
#include "platform/files/text_input_stream.h"
#include "platform/files/text_output_stream.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"

namespace tessel {

namespace {

constexpr const char* kMagic = "TesselPolygon";

// The number on a line, converted to an integer; false when the line holds anything
// but a number (the file is damaged then).
bool ReadNumber(const std::string& line, std::int32_t& value) {
  if (!IsNumeric(line)) return false;
  value = ToInt32(Val(line));
  return true;
}

}  // namespace

bool mPolygon::OpenFromFile(const FolderItem& f) {
  auto in = f.OpenAsTextFile();
  if (!in) return false;
  if (in->ReadLine() != kMagic) return false;
  std::int32_t last = 0;
  // A negative or odd count cannot describe whole points.
  if (in->EndOfFile() || !ReadNumber(in->ReadLine(), last) || last < 0 || last % 2 != 0) return false;

  // Read into a list of its own, so a damaged file leaves the polygon whole. Reading
  // stops as soon as there are more values than the count allows.
  std::vector<std::int32_t> values;
  while (!in->EndOfFile()) {
    std::int32_t value = 0;
    if (!ReadNumber(in->ReadLine(), value) || std::int64_t(values.size()) > last) return false;
    values.push_back(value);
    YieldToEventLoop();
  }
  in->Close();
  if (std::int64_t(values.size()) != last + 1) return false;
  points = std::move(values);
  SetValues();
  return true;
}

bool mPolygon::SaveToFile(const FolderItem& f) {
  // The file holds base points; after AddPoint they may be fewer than the points, so
  // only the whole points that both lists hold are written, keeping the file readable.
  const std::size_t lastPoints = points.empty() ? 0 : points.size() - 1;
  const std::size_t lastBase = basepoints.empty() ? 0 : basepoints.size() - 1;
  const std::size_t last = std::min(lastPoints, lastBase) / 2 * 2;
  auto out = f.CreateTextFile();
  if (!out) return false;
  out->WriteLine(kMagic);
  out->WriteLine(std::to_string(last));
  for (std::size_t i = 0; i <= last; ++i) {
    out->WriteLine(std::to_string(basepoints.empty() ? 0 : basepoints[i]));
    YieldToEventLoop();
  }
  return out->Close();
}

void mPolygon::save() {
  SaveAsDialog dialog;
  dialog.Title = "Save Polygon";
  dialog.SuggestedFileName = "Polygon";
  if (auto file = dialog.ShowModal()) SaveToFile(*file);
}

bool mPolygon::open() {
  OpenDialog dialog;
  dialog.Title = "Open a Tessel Polygon";
  auto file = dialog.ShowModal();
  return file ? OpenFromFile(*file) : false;
}

}  // namespace tessel
