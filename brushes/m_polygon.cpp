/*
 * Keeps a polygon as two flat coordinate lists, the absolute points and the base points taken
 * relative to the bounding box's corner, and moves between them. SetValues measures the box from
 * points and rebuilds the base points from it; SetCurrentPoints lays the base points down again at
 * a new corner. The builders (MakeFromOval, MakeFromRect, Resize) reset or rewrite points first
 * and then bring the box and base points up to date. Coordinate sums go through Difference so they
 * stay inside 32 bits, and the loops yield to the event loop once per point.
 */
#include "brushes/m_polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/pictures/graphics.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"

namespace tessel {

namespace {

// a - b, saturated to 32 bits: points read from a file may lie anywhere.
std::int32_t Difference(std::int64_t a, std::int64_t b) {
  // Subtracting in 64 bits cannot overflow, and the clamp then saturates: a = 2147483647 and b =
  // -10 give 2147483657, which is returned as 2147483647.
  const std::int64_t d = a - b;
  return std::int32_t(
      std::clamp<std::int64_t>(d, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Cuts a list down to its index 0 (keeping that value), making it if missing.
void CutToIndexZero(std::vector<std::int32_t>& list) { list.resize(1); }

}  // namespace

std::span<const std::int32_t> mPolygon::Outline(const std::vector<std::int32_t>& list) {
  if (list.size() < 3) return {};
  // A leftover value after the last whole point is dropped: a list of 6 values gives (6 - 1) / 2 *
  // 2 = 4, so indices 1 to 4 are kept.
  const std::size_t whole = (list.size() - 1) / 2 * 2;
  return std::span<const std::int32_t>(list).subspan(1, whole);
}

std::size_t mPolygon::PointCount() const { return points.empty() ? 0 : (points.size() - 1) / 2; }

void mPolygon::SetBasePoints(std::int32_t x0, std::int32_t y0) {
  CutToIndexZero(basepoints);
  const std::size_t n = PointCount();
  basepoints.reserve(1 + 2 * n);
  for (std::size_t k = 0; k < n; ++k) {
    basepoints.push_back(Difference(points[2 * k + 1], x0));
    basepoints.push_back(Difference(points[2 * k + 2], y0));
    YieldToEventLoop();
  }
}

void mPolygon::SetCurrentPoints(std::int32_t x0, std::int32_t y0) {
  CutToIndexZero(points);
  // Counts whole base points the same way PointCount counts points, so an unpaired trailing value
  // is skipped.
  const std::size_t n = basepoints.empty() ? 0 : (basepoints.size() - 1) / 2;
  points.reserve(1 + 2 * n);
  for (std::size_t k = 0; k < n; ++k) {
    // Adding x0 is written as subtracting its negation, widened first so that negating the most
    // negative 32-bit value cannot overflow.
    points.push_back(Difference(basepoints[2 * k + 1], -std::int64_t(x0)));
    points.push_back(Difference(basepoints[2 * k + 2], -std::int64_t(y0)));
    YieldToEventLoop();
  }
  x = x0;
  y = y0;
}

void mPolygon::SetValues() {
  const std::size_t n = PointCount();
  if (n == 0) {
    x = y = width = height = 0;
    SetBasePoints(0, 0);
    return;
  }
  // Seeded from the first point, so the loop starts at the second. For example, points (3, 5) and
  // (10, 2) give x 3, y 2, width 7 and height 3, and base points (0, 3) and (7, 0).
  std::int32_t minX = points[1], maxX = points[1], minY = points[2], maxY = points[2];
  for (std::size_t k = 1; k < n; ++k) {
    const std::int32_t px = points[2 * k + 1], py = points[2 * k + 2];
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
    YieldToEventLoop();
  }
  x = minX;
  y = minY;
  width = Difference(maxX, minX);
  height = Difference(maxY, minY);
  SetBasePoints(x, y);
}

void mPolygon::copy(const mPolygon& src) {
  const std::size_t last = src.basepoints.empty() ? 0 : src.basepoints.size() - 1;
  // Read src before resizing: src may be this very polygon.
  std::vector<std::int32_t> newPoints(last + 1, 0), newBase(last + 1, 0);
  for (std::size_t i = 1; i <= last; ++i) {
    // When src's points are shorter than its base points, the new points are padded with 0.
    newPoints[i] = i < src.points.size() ? src.points[i] : 0;
    newBase[i] = src.basepoints[i];
    YieldToEventLoop();
  }
  newPoints[0] = points.empty() ? 0 : points[0];
  newBase[0] = basepoints.empty() ? 0 : basepoints[0];
  const std::int32_t w = src.width, h = src.height, sx = src.x, sy = src.y;
  points = std::move(newPoints);
  basepoints = std::move(newBase);
  width = w;
  height = h;
  x = sx;
  y = sy;
}

void mPolygon::AddPoint(std::int32_t px, std::int32_t py) {
  points.push_back(px);
  points.push_back(py);
}

void mPolygon::Resize(double fx, double fy) {
  for (std::size_t i = 1; i < points.size(); i += 2) {
    // Pairs are scaled x by fx and y by fy, and an unpaired trailing x is scaled alone. For
    // example, (3, 4) with fx 2 and fy 0.5 becomes (6, 2).
    points[i] = ToInt32(Round(points[i] * fx));
    if (i + 1 < points.size()) points[i + 1] = ToInt32(Round(points[i + 1] * fy));
    YieldToEventLoop();
  }
  SetValues();
}

void mPolygon::Reset() {
  CutToIndexZero(points);
  CutToIndexZero(basepoints);
  x = y = width = height = 0;
}

void mPolygon::MakeFromOval(std::int32_t cx, std::int32_t cy, std::int32_t rx, std::int32_t ry, std::int32_t step) {
  Reset();
  if (step == 0) step = 1;
  // A negative step skips the loop, so the polygon stays empty and SetValues gives a zero box.
  if (step > 0) {
    // Step 90 makes four vertices, for i = 0, 90, 180 and 270. x takes the sine and y the cosine,
    // so an angle of 0 would lie at (cx, cy + ry).
    for (std::int32_t i = 0; i <= 359; i += step) {
      // The vertex made for i sits at i + 1 degrees; this value of pi is part of the outline.
      const double a = 3.1415926 * (i + 1) / 180;
      AddPoint(ToInt32(Round(cx + rx * std::sin(a))), ToInt32(Round(cy + ry * std::cos(a))));
      YieldToEventLoop();
    }
  }
  SetValues();
}

void mPolygon::MakeFromRect(std::span<const std::uint8_t> block) {
  // This check comes before Reset, so a short block leaves every list and the box untouched.
  if (block.size() < 8) return;
  // Each pair of bytes is read as a signed value, high byte first: 0xFF, 0xFE reads as -2.
  auto read16 = [&](std::size_t at) { return std::int16_t(std::uint16_t(block[at] << 8 | block[at + 1])); };
  const std::int32_t rx = read16(0), ry = read16(2), rw = read16(4), rh = read16(6);
  Reset();
  AddPoint(rx, ry);
  AddPoint(rx + rw, ry);
  AddPoint(rx + rw, ry + rh);
  AddPoint(rx, ry + rh);
  // The box is set from the values read, not measured, so a negative width or height is kept as it
  // is.
  x = rx;
  y = ry;
  width = rw;
  height = rh;
  SetBasePoints(rx, ry);
}

std::int32_t mPolygon::GetUbound() const { return points.empty() ? 0 : std::int32_t(points.size() - 1); }

std::int32_t mPolygon::GetValue(std::int32_t i) const {
  return i >= 0 && std::size_t(i) < points.size() ? points[i] : 0;
}

void mPolygon::DrawOpen(Graphics& g) const {
  const std::size_t n = PointCount();
  // The condition k + 1 < n draws n - 1 segments, and none for fewer than two points.
  for (std::size_t k = 0; k + 1 < n; ++k) {
    g.DrawLine(points[2 * k + 1], points[2 * k + 2], points[2 * k + 3], points[2 * k + 4]);
    YieldToEventLoop();
  }
}

void mPolygon::DrawClosed(Graphics& g) const {
  const std::size_t n = PointCount();
  if (n == 0) return;
  DrawOpen(g);
  // With a single point, this closing line runs from that point to itself.
  g.DrawLine(points[2 * n - 1], points[2 * n], points[1], points[2]);
}

}  // namespace tessel
