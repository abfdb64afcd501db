#include <memory>

#include "brushes/m_brush.h"
#include "graphics/filters/filters.h"
#include "materials/m_material_control.h"
#include "platform/pictures/picture.h"
#include "window/form/canvas_window.h"

// The Colors, Texture and Transparency menus' Rotate and Flip commands turn the
// stroke brush's material picture and apply the result to both brushes as a picture
// material; the Shape menu's Store and Remove Current keep the shape strip's list.

namespace tessel {

namespace {

using MaterialPicture = std::shared_ptr<Picture> (mBrush::*)() const;
using PictureTransform = std::shared_ptr<Picture> (*)(const Picture&);
using MaterialOperation = bool (CanvasWindow::*)(const Variant&);

// One picture command: which picture of the stroke brush, how it is turned, and the
// material operation that applies the result.
struct PictureCommand {
  MaterialPicture material;
  PictureTransform transform;
  MaterialOperation apply;
};

// The brush's material picture transformed, or nothing: a brush without that
// picture, or a transform that cannot make one, gives nothing to apply, and the
// material operations pass an empty value over.
bool Run(class CanvasWindow& window, const std::shared_ptr<mBrush>& brush, const PictureCommand& command) {
  Variant turned;
  if (const auto picture = brush ? ((*brush).*command.material)() : nullptr)
    if (const auto result = command.transform(*picture)) turned = Variant(result);
  (window.*command.apply)(turned);
  return false;
}

}  // namespace

bool CanvasWindow::_ColorsRotate_Action() {
  return Run(*this, theBrush, {&mBrush::GetColor, Filters::RotateRight, &CanvasWindow::ColorChanged});
}
bool CanvasWindow::_ColorsFlipHorizontal_Action() {
  return Run(*this, theBrush, {&mBrush::GetColor, Filters::FlipHorizontal, &CanvasWindow::ColorChanged});
}
bool CanvasWindow::_ColorsFlipVertical_Action() {
  return Run(*this, theBrush, {&mBrush::GetColor, Filters::FlipVertical, &CanvasWindow::ColorChanged});
}
bool CanvasWindow::_TextureRotate_Action() {
  return Run(*this, theBrush, {&mBrush::GetTexture, Filters::RotateRight, &CanvasWindow::TextureChanged});
}
bool CanvasWindow::_TextureFlipHorizontal_Action() {
  return Run(*this, theBrush, {&mBrush::GetTexture, Filters::FlipHorizontal, &CanvasWindow::TextureChanged});
}
bool CanvasWindow::_TextureFlipVertical_Action() {
  return Run(*this, theBrush, {&mBrush::GetTexture, Filters::FlipVertical, &CanvasWindow::TextureChanged});
}
bool CanvasWindow::_TransparencyRotate_Action() {
  return Run(*this, theBrush, {&mBrush::GetTransparency, Filters::RotateRight, &CanvasWindow::TransparencyChanged});
}
bool CanvasWindow::_TransparencyFlipHorizontal_Action() {
  return Run(*this, theBrush, {&mBrush::GetTransparency, Filters::FlipHorizontal, &CanvasWindow::TransparencyChanged});
}
bool CanvasWindow::_TransparencyFlipVertical_Action() {
  return Run(*this, theBrush, {&mBrush::GetTransparency, Filters::FlipVertical, &CanvasWindow::TransparencyChanged});
}

// The shape tools' last figure joins the end of the shape strip's list; into an
// empty list it becomes the current shape.
bool CanvasWindow::_ShapeStore_Action() {
  const Variant figure = theBigShape ? theBigShape->GetShape() : Variant();
  if (!figure.IsNil()) ShapeControl->AppendToList(figure);
  return false;
}

bool CanvasWindow::_ShapeDelete_Action() {
  ShapeControl->RemoveCurrentFromList();
  return false;
}

}  // namespace tessel
