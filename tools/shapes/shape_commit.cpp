/*
 * Carries out the shared end of every shape commit. GiveFigure hands the figure to the brush.
 * FinishShapeCommit then either cuts a selection from the document's surface or raises the tool's
 * fill, outline and painted steps in that order. StampDab draws the brush's dab clipped to a
 * rectangle. Each tool supplies its drawing as callbacks, so the order of the steps lives only
 * here.
 */
#include "tools/shapes/shape_commit.h"

#include <algorithm>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/variant.h"
#include "platform/shapes/object_2d.h"

namespace tessel {

namespace {

void Raise(const std::function<void()>& event) {
  if (event) event();
}

}  // namespace

bool GiveFigure(mBrush& brush, const std::shared_ptr<Object2D>& figure) {
  brush.ChangeShape(figure);
  // True only when the brush's shape now compares equal to the figure, so a rejected figure
  // reports false.
  return brush.GetShape() == Variant(figure);
}

void FinishShapeCommit(const ShapeCommitMode& mode, mBrush& brush, TesselPicture& document, const mRect& cut,
                       const ShapeCommitSteps& steps) {
  if (mode.selecting) {
    if (mode.brushTookFigure &&
        CutSelection(brush, document, ToInt32(cut.x), ToInt32(cut.y), ToInt32(cut.w), ToInt32(cut.h)))
      Raise(steps.selected);
    Raise(steps.selectionShown);
    return;
  }
  // Only the fill depends on the brush holding the figure; the outline and the report run
  // regardless.
  if (mode.filled && mode.brushTookFigure) Raise(steps.fill);
  if (mode.outlined) Raise(steps.outline);
  Raise(steps.painted);
}

bool CutSelection(mBrush& brush, TesselPicture& document, std::int32_t x, std::int32_t y, std::int32_t w,
                  std::int32_t h) {
  auto surface = document.GetCanvas();
  auto piece = Picture::New(w, h);
  // Checked before anything changes, so a failure leaves the brush's materials as they were.
  if (!piece || !surface) return false;
  CopyPixels(*surface, x, y, w, h, *piece, 0, 0);
  brush.ChangeColor(piece);
  brush.ChangeTexture(RGB(0, 0, 0));
  brush.ChangeTransparency(RGB(0, 0, 0));
  return true;
}

void StampDab(Graphics& g, const mBrush& brush, std::int32_t x, std::int32_t y, const mRect& within) {
  if (!brush.dab) return;
  const Picture& dab = *brush.dab;
  // The dab's rectangle and `within`, clipped to each other, in 64 bits so that
  // saturated coordinates cannot overflow.
  using Wide = long long;
  const Wide left = std::max(Wide(x), Wide(ToInt32(within.x)));
  const Wide top = std::max(Wide(y), Wide(ToInt32(within.y)));
  const Wide right = std::min(Wide(x) + dab.Width(), Wide(ToInt32(within.x)) + ToInt32(within.w));
  const Wide bottom = std::min(Wide(y) + dab.Height(), Wide(ToInt32(within.y)) + ToInt32(within.h));
  if (left >= right || top >= bottom) return;
  // Example: a 20x20 dab at (5,5) with within (0,0,100,100) clips to left 5, top 5, right 25,
  // bottom 25, which matches the whole dab, so the plain draw is taken.
  if (left == x && top == y && right - left == dab.Width() && bottom - top == dab.Height()) {
    g.DrawPicture(dab, x, y);
    return;
  }
  const int w = int(right - left), h = int(bottom - top);
  // Draws only the clipped part, taken from offset (left - x, top - y) inside the dab; a dab at
  // (-5,0) with within starting at x 0 is drawn from source column 5.
  g.DrawPicture(dab, int(left), int(top), w, h, int(left - x), int(top - y), w, h);
}

}  // namespace tessel
