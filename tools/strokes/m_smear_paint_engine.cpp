/*
 * Smears by alternating on each accepted drag: with state 1 the brush's dab is laid down at the
 * new position, with state 0 the surface under the new position is picked up into the brush's
 * colour. MouseDown only picks up, so the first drag lays down what lay under the press. Every
 * corner, pick-up or lay-down, goes into stroke, from which the release derives the stroke's
 * rectangle.
 */
#include "tools/strokes/m_smear_paint_engine.h"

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

mSmearPaintEngine::mSmearPaintEngine() { filled = true; }

void mSmearPaintEngine::Init(std::shared_ptr<mBrush> brush) {
  CurrentBrush = std::move(brush);
  pixelStep = 1;
  state = 0;
  filled = true;
  randomPosition = false;
  randomPixels = 100;
}

void mSmearPaintEngine::DrawOutline(std::int32_t x, std::int32_t y) {
  // Only a polygon shape is outlined, with the surface's pen as it stands.
  if (auto polygon = CurrentBrush->GetShape().As<mPolygon>())
    eventPainted_ = UnionRect(eventPainted_, OutlinePolygonAt(*target.mainG, *polygon, x, y));
}

void mSmearPaintEngine::PickUp(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h) {
  // A pick-up that cannot be made leaves the brush's colour as it was.
  if (auto picked = target.thePicture->GetLayerRect(px, py, w, h)) CurrentBrush->ChangeColor(picked);
}

void mSmearPaintEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!CurrentBrush || !CurrentBrush->dab || !target.mainG) return;
  pressed_ = true;
  const std::int32_t w = CurrentBrush->dab->Width(), h = CurrentBrush->dab->Height();
  const std::int32_t px = DabCorner(x, w), py = DabCorner(y, h);
  stroke = std::make_shared<mPolygon>();
  stroke->AddPoint(px, py);
  strokePainted_ = mRect{};
  // The press only picks up; nothing is painted until the first drag.
  PickUp(px, py, w, h);
  state = 1;
  x1 = x;
  y1 = y;
}

void mSmearPaintEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_ || !CurrentBrush || !CurrentBrush->dab) return;
  // Drags within pixelStep of the last accepted point are ignored and do not flip the state.
  if (!Globals::hipotenusa(x1, y1, x, y, pixelStep)) return;
  const std::int32_t w = CurrentBrush->dab->Width(), h = CurrentBrush->dab->Height();
  std::int32_t px = DabCorner(x, w), py = DabCorner(y, h);
  if (randomPosition) {
    px = Jitter(px, randomPixels);
    py = Jitter(py, randomPixels);
  }
  stroke->AddPoint(px, py);
  if (state != 0) {
    // Reset for each lay-down, so an outline-only step reports just the outline.
    eventPainted_ = mRect{};
    if (filled) {
      target.mainG->DrawPicture(*CurrentBrush->dab, px, py);
      eventPainted_ = mRect{double(px), double(py), double(w), double(h)};
    }
    if (outlined) DrawOutline(px, py);
    strokePainted_ = UnionRect(strokePainted_, eventPainted_);
    // The dab's box, one pixel larger, is reported even when neither fill nor outline drew.
    const mRect r = UnionRect(Globals::GetLineMinRect(px, py, px + w + 1, py + h + 1), eventPainted_);
    if (UpdateDisplay) UpdateDisplay(r);
    state = 0;
  } else {
    // A pick-up paints nothing and raises no UpdateDisplay.
    PickUp(px, py, w, h);
    state = 1;
  }
  x1 = x;
  y1 = y;
}

void mSmearPaintEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_ || !CurrentBrush || !CurrentBrush->dab) return;
  pressed_ = false;
  stroke->SetValues();
  const double w = CurrentBrush->dab->Width(), h = CurrentBrush->dab->Height();
  // Example: stroke box (50,60,30,0) with a 10x10 dab gives (45,55,50,20).
  const mRect r{stroke->x - w / 2, stroke->y - h / 2, stroke->width + 2 * w, stroke->height + 2 * h};
  if (NewStroke) NewStroke(UnionRect(r, strokePainted_));
  // Reset so that no lay-down is left pending between strokes.
  state = 0;
}

}  // namespace tessel
