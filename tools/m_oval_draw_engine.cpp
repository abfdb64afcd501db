#include "tools/m_oval_draw_engine.h"

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "graphics/tool_geometry.h"
#include "platform/graphics.h"
#include "platform/numeric.h"
#include "platform/oval_shape.h"
#include "platform/picture.h"
#include "tools/shape_commit.h"

namespace tessel {

void mOvalDrawEngine::Init(const std::shared_ptr<mBrush>& brush) {
  borderSize = 1;
  filled = false;
  outlined = true;
  endImage = brush;
  theCenter = mPoint{};
}

void mOvalDrawEngine::SetFilled(bool value) { filled = value; }
void mOvalDrawEngine::SetBorderSize(std::int32_t size) { borderSize = size; }
void mOvalDrawEngine::SetOutlined(bool value) { outlined = value; }
void mOvalDrawEngine::SetBorderColor(Color c) { borderColor = c; }
void mOvalDrawEngine::SetSelecting(bool value) { selecting = value; }
void mOvalDrawEngine::SetBrush(const std::shared_ptr<mBrush>& brush) { endImage = brush; }

void mOvalDrawEngine::SetG(const std::shared_ptr<TesselPicture>& picture) {
  // A band of a gesture that cannot be finished any more leaves its surface.
  WipeBand();
  pressed_ = false;
  thePicture = picture;
  surface_ = picture ? picture->GetCanvas() : nullptr;
  mainG = surface_ ? &surface_->GetGraphics() : nullptr;
  erasingG = picture ? picture->GetErasingGraphics() : nullptr;
}

void mOvalDrawEngine::WipeBand() {
  // The band of the last drag lies in its two corners' box grown by 10 pixels.
  aRect = Globals::GetLineRect(x0, y0, x1, y1);
  if (bandShown_ && surface_) WipeFromSnapshot(erasingG.get(), *surface_, aRect);
  bandShown_ = false;
}

void mOvalDrawEngine::MouseDown(std::int32_t x, std::int32_t y) {
  if (!mainG) return;
  if (bandShown_) {  // the release of the last gesture never came
    WipeBand();
    if (UpdateDisplay) UpdateDisplay(aRect);
  }
  pressed_ = true;
  x0 = x1 = x;
  y0 = y1 = y;
}

void mOvalDrawEngine::MouseDrag(std::int32_t x, std::int32_t y) {
  if (!pressed_) return;
  WipeBand();
  ovalRect = Globals::GetLineMinRect(x0, y0, x, y);
  const mRect& r = ovalRect;
  mainG->DrawOval(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w - 1.0), ToInt32(r.h - 1.0));
  bandShown_ = true;
  if (UpdateDisplay) UpdateDisplay(aRect);
  x1 = x;
  y1 = y;
}

void mOvalDrawEngine::MouseUp(std::int32_t, std::int32_t) {
  if (!pressed_) return;
  pressed_ = false;
  // Without a drag there is no figure rectangle of this gesture: nothing happens.
  if (!bandShown_) return;
  const mRect& r = ovalRect;
  theOval = std::make_shared<OvalShape>();
  theOval->BorderWidth = outlined ? borderSize : 1.0;
  theOval->Width = r.w - 1.0;
  theOval->Height = r.h - 1.0;
  GetCenter(r);
  WipeBand();
  if (r.w > 1 && r.h > 1) {
    RenderOval();
  } else if (UpdateDisplay) {
    UpdateDisplay(aRect);  // the view still shows the wiped band
  }
}

void mOvalDrawEngine::GetCenter(const mRect& r) {
  theCenter = mPoint{Floor(r.x + r.w / 2.0), Floor(r.y + r.h / 2.0)};
}

void mOvalDrawEngine::RenderOval() {
  if (!endImage || !thePicture || !mainG) return;
  const mRect r = ovalRect;
  ShapeCommitMode mode{selecting, filled, outlined};
  mode.brushTookFigure = GiveFigure(*endImage, theOval);
  // The dab is square, so one half serves both axes.
  const std::int32_t half = endImage->dab ? ToInt32(endImage->dab->Width() / 2.0) : 0;
  endImage->Setxy(ToInt32(r.x + r.w / 2.0 - half), ToInt32(r.y + r.h / 2.0 - half));
  committed_ = true;
  FinishShapeCommit(mode, *endImage, *thePicture, r,
                    {.fill = [this] { RenderOvalFill(); },
                     .outline = [this] { RenderOvalBorder(); },
                     .painted = [this, r] { if (NewShape) NewShape(r); },
                     .selected = [this] { if (NewSelection) NewSelection(); },
                     .selectionShown = [this, r] { if (UpdateDisplay) UpdateDisplay(r); }});
}

void mOvalDrawEngine::RenderOvalFill() {
  if (!endImage || !endImage->dab) return;
  const std::int32_t half = ToInt32(endImage->dab->Width() / 2.0);
  StampDab(*mainG, *endImage, ToInt32(theCenter.x - half), ToInt32(theCenter.y - half), ovalRect);
}

void mOvalDrawEngine::RenderOvalBorder() {
  const mRect& r = ovalRect;
  mainG->DrawOval(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w - 1.0), ToInt32(r.h - 1.0));
}

void mOvalDrawEngine::RepeatLast() {
  if (!committed_ || !mainG) return;
  if (filled) RenderOvalFill();
  if (outlined) RenderOvalBorder();
  if (NewShape) NewShape(ovalRect);
}

}  // namespace tessel
