/*
 * Builds and paints the oval for the box tools' release. FigureAtRelease makes the OvalShape over
 * ovalRect and finds the centre pixel; BaseToolEngine's commit then calls RenderOval, whose fill
 * stamps the dab around that centre and whose outline draws the oval one pixel short of the
 * rectangle on each far side.
 */
#include "tools/shapes/m_oval_draw_engine.h"

#include "brushes/m_brush.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/oval_shape.h"
#include "tools/shapes/shape_commit.h"

namespace tessel {

void mOvalDrawEngine::Init(const std::shared_ptr<mBrush>& brush) {
  BoxToolEngine::Init(brush);
  theCenter = mPoint{};
}

void mOvalDrawEngine::SetBorderColor(Color c) { borderColor = c; }

bool mOvalDrawEngine::FigureAtRelease() {
  const mRect& r = ovalRect;
  theOval = std::make_shared<OvalShape>();
  // A shape without an outline still gets width 1.
  theOval->BorderWidth = outlined ? borderSize : 1.0;
  theOval->Width = r.w - 1.0;
  theOval->Height = r.h - 1.0;
  GetCenter(r);
  // Example: a 2 x 2 rectangle gives a 1 x 1 oval and is committed; a 1 x 40 one is built but not.
  return r.w > 1 && r.h > 1;
}

// Example: x = 10, w = 5 gives 12.5, floored to 12.
void mOvalDrawEngine::GetCenter(const mRect& r) { theCenter = mPoint{Floor(r.x + r.w / 2.0), Floor(r.y + r.h / 2.0)}; }

mPoint mOvalDrawEngine::BrushPlace() const {
  // The dab is square, so one half serves both axes.
  const std::int32_t half = endImage->dab ? ToInt32(endImage->dab->Width() / 2.0) : 0;
  // Unlike RenderOvalFill, this place is not floored to the centre pixel.
  return mPoint{ovalRect.x + ovalRect.w / 2.0 - half, ovalRect.y + ovalRect.h / 2.0 - half};
}

void mOvalDrawEngine::RenderOval() { CommitBox(theOval); }

void mOvalDrawEngine::RenderOvalFill() {
  if (!endImage || !endImage->dab) return;
  const std::int32_t half = ToInt32(endImage->dab->Width() / 2.0);
  StampDab(*target.mainG, *endImage, ToInt32(theCenter.x - half), ToInt32(theCenter.y - half), ovalRect);
}

void mOvalDrawEngine::RenderOvalBorder() {
  const mRect& r = ovalRect;
  // The size less one matches theOval's Width and Height.
  target.mainG->DrawOval(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w - 1.0), ToInt32(r.h - 1.0));
}

}  // namespace tessel
