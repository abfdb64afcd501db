#include "tools/shapes/m_rect_draw_engine.h"

#include "graphics/tool_geometry.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"

namespace tessel {

bool mRectDrawEngine::MovesBand(std::int32_t x, std::int32_t y) const {
  // Only a move of at least a pixel moves the band.
  return Globals::hipotenusa(band.x1, band.y1, x, y, 1);
}

void mRectDrawEngine::RenderRect() {
  const mRect r = ovalRect;
  // The far sides lie at w - 2 and h - 2, so the figure's box is (w - 1) x (h - 1).
  const double right = r.x + r.w - 2.0, bottom = r.y + r.h - 2.0;
  const double corners[5][2] = {{r.x, r.y}, {right, r.y}, {right, bottom}, {r.x, bottom}, {r.x, r.y}};
  figureShapeRect = std::make_shared<FigureShape>();
  for (int i = 0; i < 4; ++i) {
    theCurve = std::make_shared<CurveShape>();
    theCurve->Order = 0;
    theCurve->BorderWidth = borderSize;
    theCurve->X = corners[i][0];
    theCurve->Y = corners[i][1];
    theCurve->X2 = corners[i + 1][0];
    theCurve->Y2 = corners[i + 1][1];
    figureShapeRect->Append(theCurve);
  }
  figureShapeRect->BorderColor = borderColor;
  CommitBox(figureShapeRect);
}

void mRectDrawEngine::RenderRectFill() { StampAtCorner(); }

void mRectDrawEngine::RenderRectBorder() {
  const mRect& r = ovalRect;
  target.mainG->DrawRect(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w - 1.0), ToInt32(r.h - 1.0));
}

}  // namespace tessel
