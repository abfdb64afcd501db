/*
 * Paints brush strokes straight into the bound surface. MouseDown and MouseDrag each work out a
 * dab corner and call Lay, which stamps one dab there or replays lastStroke, and returns the area
 * to repaint. MouseUp reports the whole stroke and keeps it as the pattern for repeat mode.
 * eventPainted_ collects what a single Lay drew and strokePainted_ the whole stroke, so the
 * reported rectangles also cover outlines that reach past the dab.
 */
#include "tools/strokes/m_brush_paint_engine.h"

#include <algorithm>

#include "brushes/m_brush.h"
#include "brushes/m_polygon.h"
#include "document/tessel_picture.h"
#include "graphics/tool_geometry.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "tools/rect_union.h"
#include "tools/strokes/dab_placement.h"
#include "tools/strokes/shape_outline.h"

namespace tessel {

// lastStroke starts as an empty polygon, so Lay and MouseUp can use it before any stroke.
mBrushPaintEngine::mBrushPaintEngine() : lastStroke(std::make_shared<mPolygon>()) {}

void mBrushPaintEngine::Init(std::shared_ptr<mBrush> brush) {
  CurrentBrush = std::move(brush);
  pixelStep = 1;
  randomPosition = false;
  randomPixels = 100;
  repeatingStroke = false;
  lastStroke = std::make_shared<mPolygon>();
  hasMoved = false;
}

void mBrushPaintEngine::SetBrush(std::shared_ptr<mBrush> brush) { CurrentBrush = std::move(brush); }

void mBrushPaintEngine::SetBorderSize(std::int32_t n) { borderSize = n; }
void mBrushPaintEngine::SetBorderColor(Color c) { borderColor = c; }

void mBrushPaintEngine::SetRepeatingstroke(bool on) {
  repeatingStroke = on;
  // Checks stroke, the current one; with no stroke or a short one the mode stays off whatever was
  // asked.
  if (!stroke || stroke->GetUbound() < 4) repeatingStroke = false;
}

void mBrushPaintEngine::Stamp(std::int32_t x, std::int32_t y) {
  if (filled) {
    // Reached only through Lay from MouseDown or MouseDrag, which have already checked the brush
    // and its dab.
    const Picture& dab = *CurrentBrush->dab;
    target.mainG->DrawPicture(dab, x, y);
    eventPainted_ = UnionRect(eventPainted_, mRect{double(x), double(y), double(dab.Width()), double(dab.Height())});
  }
  if (outlined) DrawOutline(x, y);
}

void mBrushPaintEngine::PaintStroke(const mPolygon& polygon) {
  const auto points = polygon.PointList();
  // The point list alternates x and y; a trailing odd value is ignored.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) Stamp(points[i], points[i + 1]);
}

void mBrushPaintEngine::DrawOutline(std::int32_t x, std::int32_t y) {
  const mRect drawn = DrawShapeOutline(*target.mainG, CurrentBrush->GetShape(), x, y, CurrentBrush->dab->Width(),
                                       CurrentBrush->dab->Height(), borderSize, borderColor);
  eventPainted_ = UnionRect(eventPainted_, drawn);
}

mRect mBrushPaintEngine::Lay(std::int32_t x0, std::int32_t y0) {
  const std::int32_t w = CurrentBrush->dab->Width(), h = CurrentBrush->dab->Height();
  const std::int32_t b = borderSize;
  // Reset for each Lay so UpdateDisplay gets only this event's paint, while strokePainted_ keeps
  // the union.
  eventPainted_ = mRect{};
  mRect r;
  if (!repeatingStroke) {
    Stamp(x0, y0);
    // Example: a 10x10 dab at (20,20) with border 2 passes the corners (18,18) and (34,34).
    r = Globals::GetLineMinRect(x0 - b, y0 - b, x0 + w + 2 * b, y0 + h + 2 * b);
  } else {
    const std::int32_t lw = lastStroke->width, lh = lastStroke->height;
    // The replayed stroke is centred on the dab corner by its own width and height.
    const std::int32_t rx = DabCorner(x0, lw), ry = DabCorner(y0, lh);
    lastStroke->SetCurrentPoints(rx, ry);
    PaintStroke(*lastStroke);
    r = Globals::GetLineMinRect(rx - b, ry - b, rx + lw + w + 2 * b, ry + lh + h + 2 * b);
  }
  strokePainted_ = UnionRect(strokePainted_, eventPainted_);
  // Also unions eventPainted_ in case an outline reaches past the estimate.
  return UnionRect(r, eventPainted_);
}

void mBrushPaintEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!CurrentBrush || !CurrentBrush->dab || !target.mainG) return;
  pressed_ = true;
  hasMoved = false;
  const std::int32_t x0 = DabCorner(x, CurrentBrush->dab->Width());
  const std::int32_t y0 = DabCorner(y, CurrentBrush->dab->Height());
  stroke = std::make_shared<mPolygon>();
  stroke->AddPoint(x0, y0);
  strokePainted_ = mRect{};
  // Outlines are smoothed; dabs alone are drawn as they are.
  target.mainG->UseOldRenderer = !outlined;
  const mRect r = Lay(x0, y0);
  // hasMoved is false here, marking this as the press dab.
  if (UpdateDisplay) UpdateDisplay(r, hasMoved);
  x1 = x;
  y1 = y;
}

void mBrushPaintEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_ || !CurrentBrush || !CurrentBrush->dab) return;
  // Drag events within pixelStep of the last laid point are dropped; x1 and y1 advance only when a
  // dab is laid, so slow drags build up distance.
  if (!Globals::hipotenusa(x1, y1, x, y, pixelStep)) return;
  hasMoved = true;
  std::int32_t x0 = DabCorner(x, CurrentBrush->dab->Width());
  std::int32_t y0 = DabCorner(y, CurrentBrush->dab->Height());
  if (randomPosition) {
    // The jitter moves the already centred corner by up to randomPixels either way.
    x0 = Jitter(x0, randomPixels);
    y0 = Jitter(y0, randomPixels);
  }
  stroke->AddPoint(x0, y0);
  const mRect r = Lay(x0, y0);
  if (UpdateDisplay) UpdateDisplay(r, hasMoved);
  x1 = x;
  y1 = y;
}

void mBrushPaintEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_ || !CurrentBrush || !CurrentBrush->dab) return;
  pressed_ = false;
  stroke->SetValues();
  const double sx = stroke->x, sy = stroke->y, sw = stroke->width, sh = stroke->height;
  // Only a stroke painted in normal mode becomes the pattern; a replayed stroke leaves the old
  // pattern in place.
  if (!repeatingStroke) lastStroke->copy(*stroke);
  const double w = CurrentBrush->dab->Width(), h = CurrentBrush->dab->Height(), b = borderSize;
  // Example: stroke box (100,100,50,0), dab 10x10, border 2 gives r = (93,93,74,24).
  mRect r{sx - w / 2 - b, sy - h / 2 - b, sw + 2 * w + 2 * b, sh + 2 * h + 2 * b};
  if (repeatingStroke) {
    const double lw = lastStroke->width, lh = lastStroke->height;
    // Each replay was centred on its corner, so the box grows by half the pattern on every side.
    r = mRect{r.x - lw / 2, r.y - lh / 2, r.w + lw, r.h + lh};
  }
  r = UnionRect(r, strokePainted_);
  if (NewStroke) NewStroke(r, hasMoved);
  hasMoved = false;
}

}  // namespace tessel
