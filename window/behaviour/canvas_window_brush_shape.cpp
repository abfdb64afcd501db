#include <memory>
#include <string>

#include "app/app.h"
#include "brushes/m_brush.h"
#include "brushes/m_shape.h"
#include "document/globals_factories.h"
#include "document/m_pic.h"
#include "graphics/shape_copying.h"
#include "graphics/shape_rasterising.h"
#include "materials/m_material_list.h"
#include "materials/m_slider2.h"
#include "platform/answers/modal.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/figure_shape.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/static_text.h"
#include "window/form/canvas_window.h"

// The brush shape's size, rotation and flips. The shape is never transformed on top
// of itself: every change of size or rotation starts again from the untouched item
// of the list the shape came from, so repeated changes neither drift nor lose detail.

namespace tessel {

namespace {

// The shape value the brush shape was taken from: the current item of the shape
// library or of the picture shapes, or the shape of the current stored selection.
// Nothing when the origin is none of those lists or has no current item.
Variant OriginalShape(const std::shared_ptr<mMaterialList>& origin) {
  class App* app = App();
  if (!app || !origin || origin->getnumber() <= 0) return {};
  if (origin == app->shapes || origin == app->pictureshapes) return origin->getobject();
  if (origin == app->brushes) {
    if (auto stored = origin->getobject().As<mBrush>()) return stored->GetShape();
  }
  return {};
}

// A fresh working copy of the original shape with the flips in force, ready for
// the size and the rotation; empty when there is no original.
std::shared_ptr<mShape> RebuiltShape(const std::shared_ptr<mMaterialList>& origin, bool flippedHorizontal,
                                     bool flippedVertical) {
  const Variant source = OriginalShape(origin);
  if (source.IsNil()) return nullptr;
  auto shape = std::make_shared<mShape>(source);
  if (flippedHorizontal) shape->FlipHorizontal();
  if (flippedVertical) shape->FlipVertical();
  return shape;
}

// Hands the mirror image of the brush's figure to take; any other shape cannot be
// mirrored and beeps. True when it was mirrored.
template <class Take>
bool MirrorBrushFigure(const std::shared_ptr<mBrush>& brush, std::shared_ptr<FigureShape> (*mirror)(const FigureShape&),
                       Take take) {
  const auto figure = brush ? brush->GetShape().As<FigureShape>() : nullptr;
  if (!figure) {
    Beep();
    return false;
  }
  take(Variant(mirror(*figure)));
  return true;
}

void ShowNumber(StaticText& label, std::int32_t v) { label.SetText(std::to_string(v)); }

}  // namespace

void CanvasWindow::ShapeSizeChanged(double size) {
  const double factor = size / 100.0;
  auto shape = RebuiltShape(shapesOrigin, shapeFlippedHorizontal, shapeFlippedVertical);
  if (!shape) return;
  shape->ChangeSize(factor);
  shapeSize = factor;
  shape->ChangeRotation(shapeRotation);
  ShapeChanged(shape->GetShape());
}

void CanvasWindow::ShapeRotationChanged(std::int32_t degrees) {
  auto shape = RebuiltShape(shapesOrigin, shapeFlippedHorizontal, shapeFlippedVertical);
  if (!shape) return;
  shape->ChangeSize(shapeSize);
  shape->ChangeRotation(degrees);
  shapeRotation = degrees;
  ShapeChanged(shape->GetShape());
}

void CanvasWindow::ShapeReset() {
  Slider_ShapeSize->SetDisplayValue(100);
  Slider_ShapeRotation->SetDisplayValue(0);
  sizetext->SetText("100");
  rotationtext->SetText("0");
  shapeSize = 1.0;
  shapeRotation = 0;
  shapeFlippedHorizontal = false;
  shapeFlippedVertical = false;
}

void CanvasWindow::ShapeFlip_Horizontal() {
  if (MirrorBrushFigure(theBrush, Globals::FlipHorizontalAFigureShape, [this](const Variant& v) { ShapeChanged(v); }))
    shapeFlippedHorizontal = !shapeFlippedHorizontal;
}

void CanvasWindow::ShapeFlip_Vertical() {
  if (MirrorBrushFigure(theBrush, Globals::FlipVerticalAFigureShape, [this](const Variant& v) { ShapeChanged(v); }))
    shapeFlippedVertical = !shapeFlippedVertical;
}

void CanvasWindow::shapesizebtn_Action() {
  const std::int32_t index = RaisingIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= shapesizebtn.size()) return;
  const std::int32_t v = ToInt32(Val(shapesizebtn[static_cast<std::size_t>(index)]->Caption()));
  Slider_ShapeSize->SetDisplayValue(v);
  ShowNumber(*sizetext, v);
  ShapeSizeChanged(v);
}

void CanvasWindow::shaperotationbtn_Action() {
  const std::int32_t index = RaisingIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= shaperotationbtn.size()) return;
  const std::int32_t v = ToInt32(Val(shaperotationbtn[static_cast<std::size_t>(index)]->Caption()));
  Slider_ShapeRotation->SetDisplayValue(v);
  ShowNumber(*rotationtext, v);
  ShapeRotationChanged(v);
}

// While the pointer drags only the label follows; the shape is rebuilt once, at the
// release, since a rebuild glues the whole brush again.
void CanvasWindow::Slider_ShapeSize_Dragging(std::int32_t value) { ShowNumber(*sizetext, value); }
void CanvasWindow::Slider_ShapeSize_ValueChanged(std::int32_t value) { ShapeSizeChanged(value); }
void CanvasWindow::Slider_ShapeRotation_Dragging(std::int32_t value) { ShowNumber(*rotationtext, value); }
void CanvasWindow::Slider_ShapeRotation_ValueChanged(std::int32_t value) { ShapeRotationChanged(value); }

void CanvasWindow::fliphorizontalbtn_Action() { ShapeFlip_Horizontal(); }
void CanvasWindow::flipverticalbtn_Action() { ShapeFlip_Vertical(); }

bool CanvasWindow::_ShapeRotate_Action() {
  ShapeRotationChanged(shapeRotation + 90);
  return false;
}

bool CanvasWindow::_ShapeFlipHorizontal_Action() {
  ShapeFlip_Horizontal();
  return false;
}

bool CanvasWindow::_ShapeFlipVertical_Action() {
  ShapeFlip_Vertical();
  return false;
}

void CanvasWindow::CurrentShapeBox_Paint(Graphics&) { RefreshShapeBox(); }

// A picture shows as it is; a vector shape or a polygon as its silhouette.
void CanvasWindow::RefreshShapeBox() {
  const Variant shape = theBrush ? theBrush->GetShape() : Variant();
  std::shared_ptr<Picture> silhouette = shape.As<Picture>();
  if (!silhouette) silhouette = Globals::MakeAPictureFromShape(shape);
  if (!silhouette) return;

  Graphics& g = CurrentShapeBox->GetGraphics();
  const auto fitted = Globals::newmPic(g.Width(), g.Height());
  if (!fitted) return;
  fitted->scalepic(*silhouette);
  g.DrawPicture(*fitted, 0, 0, g.Width(), g.Height(), 0, 0, fitted->Width(), fitted->Height());
}

}  // namespace tessel
