/*
 * Writes and reads shape records. SaveShapeToBinary first asks HasShapeRecord, so a value without
 * a record leaves the stream untouched; it then writes a tag and that kind's fields, each number
 * going through WriteNumber. OpenShapeFromBinary reads the tag and hands the rest of the record to
 * ReadFigure, ReadPolygon or ReadBox. Every loop over curves or points yields to the event loop
 * once per item.
 */
#include "document/files/shape_records.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "brushes/m_polygon.h"
#include "document/files/abandoned_record.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"
#include "platform/shapes/figure_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/rect_shape.h"
#include "platform/shapes/round_rect_shape.h"

namespace tessel::Files {
namespace {

// These values are the record's first Int16, so they must match the kind table the readers and
// writers share.
enum Tag : std::int16_t { kFigure = 0, kPolygon = 1, kOval = 2, kRoundRect = 3, kRect = 4 };

// A last index must fit an Int16, so a figure is written with at most 32768 curves.
constexpr std::int64_t kLargestIndex = std::numeric_limits<std::int16_t>::max();

// A Double field: truncated, then its low 16 bits.
void WriteNumber(BinaryStream& stream, double value) { stream.WriteShort(static_cast<std::int16_t>(ToInt32(value))); }

// The figure's last curve index, or -1 when it has no record.
std::int64_t FigureLastIndex(const FigureShape& figure) {
  // An empty figure gives -1, as does one of 32769 or more curves; either way HasShapeRecord
  // refuses it.
  const std::int64_t n = std::int64_t(figure.Count()) - 1;
  return n <= kLargestIndex ? n : -1;
}

// The polygon's last index, or 0 when it has no record.
std::int64_t PolygonLastIndex(const mPolygon& polygon) {
  // Points are written from index 1, so a size of 5 gives n = 4, which is two x, y pairs. A size
  // of 4 gives n = 3, which maps to 0, so there is no record.
  const std::int64_t n = std::int64_t(polygon.points.size()) - 1;
  return n > 3 && n <= kLargestIndex ? n : 0;
}

void WriteFigure(const FigureShape& figure, std::int64_t n, BinaryStream& stream) {
  stream.WriteShort(kFigure);
  stream.WriteShort(static_cast<std::int16_t>(n));
  for (int i = 0; i <= n; ++i) {
    const auto curve = figure.Item(i);
    // Order decides how many control points follow, and ReadFigure must test it the same way
    // (Order above 0, then Order equal to 2) or the stream falls out of step.
    stream.WriteShort(static_cast<std::int16_t>(curve->Order));
    stream.WriteShort(static_cast<std::int16_t>(curve->Segments));
    for (double v : {curve->X, curve->Y, curve->X2, curve->Y2}) WriteNumber(stream, v);
    if (curve->Order > 0) {
      WriteNumber(stream, curve->ControlX(0));
      WriteNumber(stream, curve->ControlY(0));
    }
    if (curve->Order == 2) {
      WriteNumber(stream, curve->ControlX(1));
      WriteNumber(stream, curve->ControlY(1));
    }
    YieldToEventLoop();
  }
}

Variant ReadFigure(BinaryStream& stream) {
  auto figure = std::make_shared<FigureShape>();
  const std::int16_t n = stream.ReadShort();
  // A negative n runs no pass and gives an empty figure. The loop stops at the first read error.
  for (int i = 0; i <= n && !stream.ReadError(); ++i) {
    auto curve = std::make_shared<CurveShape>();
    curve->Order = stream.ReadShort();
    curve->Segments = stream.ReadShort();
    curve->X = stream.ReadShort();
    curve->Y = stream.ReadShort();
    curve->X2 = stream.ReadShort();
    curve->Y2 = stream.ReadShort();
    if (curve->Order > 0) {
      curve->ControlX(0) = stream.ReadShort();
      curve->ControlY(0) = stream.ReadShort();
    }
    if (curve->Order == 2) {
      curve->ControlX(1) = stream.ReadShort();
      curve->ControlY(1) = stream.ReadShort();
    }
    figure->Append(std::move(curve));
    YieldToEventLoop();
  }
  // A read error discards the curves built so far rather than returning a partial figure.
  if (stream.ReadError()) return {};
  return figure;
}

Variant ReadPolygon(BinaryStream& stream) {
  const std::int16_t n = stream.ReadShort();
  if (stream.ReadError()) return {};
  // Checks that the stream still holds n Int16 values before anything is allocated. A negative n
  // passes this check, reads nothing, and then fails the n < 2 test below.
  if (stream.Length() - stream.Position() < 2 * std::int64_t(n)) {
    AbandonRecord(stream);
    return {};
  }
  auto polygon = std::make_shared<mPolygon>();
  polygon->Reset();
  for (int i = 1; i <= n; ++i) {
    polygon->points.push_back(stream.ReadShort());
    YieldToEventLoop();
  }
  // A polygon needs a whole point to have a box.
  if (stream.ReadError() || n < 2) return {};
  polygon->SetValues();
  return polygon;
}

template <class Box>
Variant ReadBox(BinaryStream& stream, bool withRotation) {
  auto box = std::make_shared<Box>();
  box->Width = stream.ReadShort();
  box->Height = stream.ReadShort();
  // Only ovals carry a rotation. A single error check after all the reads is enough, because a
  // failed read sets ReadError.
  if (withRotation) box->Rotation = stream.ReadShort();
  if (stream.ReadError()) return {};
  return box;
}

}  // namespace

bool HasShapeRecord(const Variant& shape) {
  // The figure and polygon tests come first. The rectangle test then also admits ovals and rounded
  // rectangles.
  if (auto figure = shape.As<FigureShape>()) return FigureLastIndex(*figure) >= 0;
  if (auto polygon = shape.As<mPolygon>()) return PolygonLastIndex(*polygon) > 0;
  return shape.Is<RectShape>();  // ovals and rounded rectangles are kinds of it
}

bool SaveShapeToBinary(const Variant& shape, BinaryStream& stream) {
  if (!HasShapeRecord(shape)) return false;
  // The kinds are tested from the most special: ovals and rounded rectangles are
  // rectangles too.
  if (auto figure = shape.As<FigureShape>()) {
    WriteFigure(*figure, FigureLastIndex(*figure), stream);
  } else if (auto polygon = shape.As<mPolygon>()) {
    const std::int64_t n = PolygonLastIndex(*polygon);
    stream.WriteShort(kPolygon);
    stream.WriteShort(static_cast<std::int16_t>(n));
    for (std::int64_t i = 1; i <= n; ++i) {
      stream.WriteShort(static_cast<std::int16_t>(polygon->points[i]));
      YieldToEventLoop();
    }
  } else if (auto oval = shape.As<OvalShape>()) {
    stream.WriteShort(kOval);
    // Rotation is truncated like the other fields, so only whole radians survive a save.
    for (double v : {oval->Width, oval->Height, oval->Rotation}) WriteNumber(stream, v);
  } else if (auto round = shape.As<RoundRectShape>()) {
    stream.WriteShort(kRoundRect);
    for (double v : {round->Width, round->Height}) WriteNumber(stream, v);
  } else {
    auto rect = shape.As<RectShape>();
    stream.WriteShort(kRect);
    for (double v : {rect->Width, rect->Height}) WriteNumber(stream, v);
  }
  return true;
}

Variant OpenShapeFromBinary(BinaryStream& stream) {
  const std::int16_t tag = stream.ReadShort();
  if (stream.ReadError()) return {};
  // An unknown tag has consumed only its two bytes, which leaves the stream at its fields.
  switch (tag) {
    case kFigure:
      return ReadFigure(stream);
    case kPolygon:
      return ReadPolygon(stream);
    case kOval:
      return ReadBox<OvalShape>(stream, true);
    case kRoundRect:
      return ReadBox<RoundRectShape>(stream, false);
    case kRect:
      return ReadBox<RectShape>(stream, false);
    default:
      return {};
  }
}

}  // namespace tessel::Files
