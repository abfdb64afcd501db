#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/object.h"

namespace tessel {

class FolderItem;
class Graphics;

// A polygon with integer vertices in picture pixels.
//
// points holds the vertices as one flat list x1, y1, x2, y2, ... from index 1;
// index 0 is no part of the outline. basepoints is the same outline relative to the
// bounding box's corner (x, y), from which a copy can be laid anywhere. The box's
// width and height are max - min (no +1). AddPoint extends points alone: the box and
// the base points catch up at the next SetValues.
class mPolygon : public Object {
 public:
  std::vector<std::int32_t> points{0};
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::int32_t> basepoints{0};
  std::string name;

  // basepoints = points relative to (x0, y0); the box stays.
  virtual void SetBasePoints(std::int32_t x0, std::int32_t y0);
  // points = basepoints moved by (x0, y0), and the box's corner moves there.
  virtual void SetCurrentPoints(std::int32_t x0, std::int32_t y0);
  // Box from points, then base points from the box. No point gives a zero box.
  virtual void SetValues();
  // Points, base points and box of src; the length comes from src's base points.
  // Index 0 of both lists and name stay as they were.
  virtual void copy(const mPolygon& src);
  virtual void AddPoint(std::int32_t px, std::int32_t py);
  // Scales every point about the picture's origin (0, 0), then SetValues.
  virtual void Resize(double fx, double fy);
  virtual void Reset();
  // One vertex every step degrees on the ellipse around (cx, cy); step 0 counts as 1,
  // a negative step makes no vertex.
  virtual void MakeFromOval(std::int32_t cx, std::int32_t cy, std::int32_t rx, std::int32_t ry, std::int32_t step);
  // The four corners of the rectangle held in block as big-endian 16-bit x, y, w, h.
  // A block shorter than 8 bytes leaves the polygon as it was.
  virtual void MakeFromRect(std::span<const std::uint8_t> block);
  // The polygon text file (m_polygon_file.cpp): "TesselPolygon", the last index n of
  // points, then basepoints(0) to basepoints(n), one decimal number a line.
  // Asks for a file with a save dialog and writes the polygon there.
  virtual void save();
  // Asks for a file with an open dialog and reads it; true when it was read.
  virtual bool open();
  // True when f holds a whole, valid polygon text file, which then replaces the
  // points (relative to the box's corner, so the box lands at (0, 0)). Anything
  // else leaves the polygon as it was.
  virtual bool OpenFromFile(const FolderItem& f);
  // Writes nothing when the file cannot be made; true when the whole file was written.
  virtual bool SaveToFile(const FolderItem& f);
  // The last index of points: twice the number of points.
  virtual std::int32_t GetUbound() const;
  // points(i); 0 outside the list.
  virtual std::int32_t GetValue(std::int32_t i) const;
  // A line between each pair of consecutive points, with g's pen.
  virtual void DrawOpen(Graphics& g) const;
  // DrawOpen, then back from the last point to the first.
  virtual void DrawClosed(Graphics& g) const;

  // The outlines as the flat x, y lists that Graphics' polygon calls take
  // (index 0 left out, whole points only).
  std::span<const std::int32_t> PointList() const { return Outline(points); }
  std::span<const std::int32_t> BasePointList() const { return Outline(basepoints); }

 private:
  static std::span<const std::int32_t> Outline(const std::vector<std::int32_t>& list);
  // Number of whole points in points.
  std::size_t PointCount() const;
};

}  // namespace tessel
