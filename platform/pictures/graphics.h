#pragma once

#include <span>

#include "platform/pictures/color.h"

namespace tessel {

class Picture;
class Object2D;

// The drawing context of one picture. Its state (pen colour and size, the
// anti-aliasing switch, the scaling quality) belongs to the picture and stays
// between uses. Every routine changes only pixels inside the rectangle it is given
// (lines: the pen's sweep), clipped to the picture.
class Graphics {
 public:
  explicit Graphics(Picture& picture) : picture_(picture) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Color ForeColor;
  int PenWidth = 1;
  int PenHeight = 1;
  // True turns anti-aliasing off.
  bool UseOldRenderer = false;
  // Scaled picture drawing: smooth by default, nearest neighbour when false.
  bool SmoothScaling = true;

  // Takes the pen and drawing settings above from another picture's graphics, so a
  // picture made to stand in for or beside it draws the same way.
  void TakeSettingsOf(const Graphics& other) {
    ForeColor = other.ForeColor;
    PenWidth = other.PenWidth;
    PenHeight = other.PenHeight;
    UseOldRenderer = other.UseOldRenderer;
    SmoothScaling = other.SmoothScaling;
  }

  int Width() const;
  int Height() const;

  // The pen hangs right of and below the points it is drawn from: a line covers
  // the sweep of a PenWidth x PenHeight rectangle whose top-left corner runs from
  // (x1, y1) to (x2, y2).
  void DrawLine(int x1, int y1, int x2, int y2);
  // Points as x1, y1, x2, y2, ...; the outline is closed back to the first point.
  void DrawPolygon(std::span<const int> points);
  void FillPolygon(std::span<const int> points);

  // Frames stay inside their rectangle. Without anti-aliasing, ovals and rounded
  // rectangles (filled or framed) cover the pixels whose centres lie inside them,
  // so they are symmetric in both axes within their rectangle.
  void DrawRect(int x, int y, int width, int height);
  void DrawOval(int x, int y, int width, int height);
  void DrawRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight);
  void FillRect(int x, int y, int width, int height);
  void FillOval(int x, int y, int width, int height);
  void FillRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight);
  // Leaves the rectangle white (in a mask: clear).
  void ClearRect(int x, int y, int width, int height);

  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // Draws the whole of source at (x, y) through its mask.
  void DrawPicture(const Picture& source, int x, int y);
  // Draws the source rectangle (sx, sy, sw, sh) scaled into the destination
  // rectangle (dx, dy, dw, dh) through the source's mask. The part of the source
  // rectangle outside the source picture is left out.
  void DrawPicture(const Picture& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

  // The same as DrawPicture of a picture that holds source's pixels and a copy of
  // mask (a grey picture of source's size) as its own mask, without making one.
  // A scaled draw premultiplies the whole source first: into scratch when one is
  // given (a picture of source's size, which is left holding those pixels), so a
  // caller that has such a picture to overwrite spares the memory of a new one.
  void DrawPictureThroughMask(const Picture& source, const Picture& mask, int dx, int dy, int dw, int dh, int sx,
                              int sy, int sw, int sh, Picture* scratch = nullptr);

  // Draws the width x height region of source whose top-left corner is (sx, sy) at
  // (dx, dy), one to one, through mask, a grey picture of source's size (the mask
  // rule of the source's own mask). What falls outside either picture is left out.
  // Nothing is cached, so this suits regions of pictures that change between draws.
  void DrawRegionThroughMask(const Picture& source, const Picture& mask, int sx, int sy, int width, int height, int dx,
                             int dy);

  // Draws a vector shape with its position moved by (dx, dy).
  void DrawObject(const Object2D& shape, double dx, double dy);

  Picture& Target() { return picture_; }

 private:
  Picture& picture_;
};

}  // namespace tessel
