/*
 * Runs a marker stroke in two places. Press and drags paint grey into the auxiliary layer's mask,
 * and Touch records the union of those marks. The release draws that region of the layer onto the
 * current surface, and ClearTouched then wipes only the recorded region. The layer itself stays
 * filled with the marker colour and is refilled whenever the colour or the document changes, so
 * only the mask carries the stroke's shape and transparency.
 */
#include "tools/strokes/m_marker_painting_engine.h"

#include <algorithm>

#include "brushes/m_polygon.h"
#include "document/tessel_picture.h"
#include "graphics/tool_geometry.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "tools/rect_union.h"

namespace tessel {

void mMarkerPaintingEngine::Init(const std::shared_ptr<TesselPicture>& document, std::int32_t newSize, Color colour,
                                 Color newTransparency) {
  SetPicture(document);
  SetSize(newSize);
  SetColor(colour);
  SetTransparency(newTransparency);
  // Only Init clears the whole mask; SetPicture clears just what this engine marked.
  if (tPict) tPict->Mask()->GetGraphics().ClearRect(0, 0, tPict->Width(), tPict->Height());
  touched_ = false;
}

void mMarkerPaintingEngine::SetPicture(const std::shared_ptr<TesselPicture>& document) {
  // A stroke begun on the previous picture or layer cannot be finished; its marks
  // leave that picture's auxiliary mask clear again.
  ClearTouched();
  pressed_ = false;
  thePicture = document;
  surface_ = document ? document->GetCanvas() : nullptr;
  mainG = surface_ ? &surface_->GetGraphics() : nullptr;
  tPict = document ? document->GetAuxiliaryLayer() : nullptr;
  if (!tPict) return;
  Graphics& g = tPict->GetGraphics();
  // The layer is filled with the stored colour, so a SetColor made before a document was bound
  // still takes effect.
  g.ForeColor = tColor;
  g.FillRect(0, 0, tPict->Width(), tPict->Height());
  SetMaskPen();
}

void mMarkerPaintingEngine::SetSize(std::int32_t n) {
  size = std::max(1, n);
  // The size is clamped before half is derived, so half is never negative.
  half = ToInt32(size / 2.0);
  if (tPict) SetMaskPen();
}

void mMarkerPaintingEngine::SetTransparency(Color c) {
  // Only the red byte is kept; SetMaskPen repeats it in all three channels of the mask pen.
  transparency = c.red;
  if (tPict) SetMaskPen();
}

void mMarkerPaintingEngine::SetColor(Color c) {
  tColor = c;
  // Without a layer the colour waits in tColor for SetPicture.
  if (!tPict) return;
  Graphics& g = tPict->GetGraphics();
  g.ForeColor = c;
  g.FillRect(0, 0, tPict->Width(), tPict->Height());
}

void mMarkerPaintingEngine::KillPict() {
  ClearTouched();
  // Clears the marks while tPict is still held; after the reset ClearTouched could no longer reach
  // the mask.
  pressed_ = false;
  tPict.reset();
}

void mMarkerPaintingEngine::SetMaskPen() {
  Graphics& mask = tPict->Mask()->GetGraphics();
  mask.PenWidth = size;
  mask.PenHeight = size;
  mask.ForeColor = RGB(transparency, transparency, transparency);
}

void mMarkerPaintingEngine::Touch(const mRect& r) {
  // The first mark after a clear replaces any leftover rectangle instead of growing it.
  touchedRect_ = touched_ ? UnionRect(touchedRect_, r) : r;
  touched_ = true;
}

void mMarkerPaintingEngine::ClearTouched() {
  if (!touched_ || !tPict) return;
  tPict->Mask()->GetGraphics().ClearRect(ToInt32(touchedRect_.x), ToInt32(touchedRect_.y), ToInt32(touchedRect_.w),
                                         ToInt32(touchedRect_.h));
  touched_ = false;
}

void mMarkerPaintingEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!tPict || !mainG) return;
  // A stroke whose release never came left its marks in the mask; they go, and
  // the view shows them gone.
  if (touched_) {
    const mRect stale = touchedRect_;
    ClearTouched();
    if (UpdateDisplay) UpdateDisplay(stale);
  }
  pressed_ = true;
  x0 = x;
  y0 = y;
  tPoly = std::make_shared<mPolygon>();
  tPoly->AddPoint(x, y);
  moved = false;
  // Example: a press at (10,10) with half 2 gives the dot rectangle with corners (8,8) and
  // (13,13).
  const mRect r = Globals::MakeRectFromPoints(x - half, y - half, x + half + 1, y + half + 1);
  tPict->Mask()->GetGraphics().FillOval(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h));
  Touch(r);
  if (UpdateDisplay) UpdateDisplay(r);
}

void mMarkerPaintingEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_) return;
  // Moves of under one pixel are dropped and x0, y0 stay, so the next segment starts from the last
  // point drawn.
  if (!Globals::hipotenusa(x0, y0, x, y, 1)) return;
  // The segment's box is grown by the pen size and shifted up and left by half, matching the line
  // drawn below.
  mRect r = Globals::MakeRectFromPoints(x0, y0, x, y);
  r.w += size;
  r.h += size;
  r.x -= half;
  r.y -= half;
  tPict->Mask()->GetGraphics().DrawLine(x0 - half, y0 - half, x - half, y - half);
  Touch(r);
  if (UpdateDisplay) UpdateDisplay(r);
  // Raw pointer positions are stored; MouseUp shifts their box by half.
  tPoly->AddPoint(x, y);
  x0 = x;
  y0 = y;
  moved = true;
}

void mMarkerPaintingEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_) return;
  pressed_ = false;
  mRect r;
  // The area drawn reaches past r by a margin whose mask is clear, so only r changes.
  std::int32_t margin = 1;
  if (moved) {
    tPoly->SetValues();
    r = Globals::MakeRectFromPoly(*tPoly);
    r.x -= half;
    r.y -= half;
    r.w += size + 2;
    r.h += size + 2;
    margin = 2;
    moved = false;
  } else {
    r = Globals::MakeRectFromPoints(x0 - half, y0 - half, x0 + half + 1, y0 + half + 1);
  }
  const int x = ToInt32(r.x), y = ToInt32(r.y), w = ToInt32(r.w) + margin, h = ToInt32(r.h) + margin;
  // Source and destination rectangles are the same, so the stroke lands on the surface exactly
  // where it was marked in the layer's mask.
  mainG->DrawPicture(*tPict, x, y, w, h, x, y, w, h);
  // NewStroke is raised before the mask is cleared, so the mask still holds the stroke during the
  // callback.
  if (NewStroke) NewStroke(r);
  ClearTouched();
}

}  // namespace tessel
