// The Edit menu's whole-picture commands. None touches the picture shown: each makes
// a new image from its flattened image and opens that as a new picture, which
// becomes the current one.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/app.h"
#include "document/files/files_new_documents.h"
#include "document/tessel_picture.h"
#include "graphics/filters/filters.h"
#include "graphics/filters/picture_blur.h"
#include "graphics/filters/picture_mirror.h"
#include "materials/m_material_list.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/want_of_memory.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

using Filter = std::function<std::shared_ptr<Picture>(const Picture&)>;

// The new image wrapped in a new "Untitled" document of its size at 72 dpi and
// handed to the application. When the document cannot be made (the user has been
// told), no picture is added.
void OpenAsNewPicture(const Picture& image) {
  auto document = Files::MakeATesselPictureFromAPicture(image);
  if (!document) return;
  if (auto* app = App()) app->AppendNewPicture(document);
}

// A flattened image or a result that cannot be made refuses the command for want of
// memory, which its boundary tells the user; the source is left as it was.
void FilterIntoNewPicture(const std::shared_ptr<TesselPicture>& source, const Filter& filter) {
  if (!source) return;
  auto flat = MadeOrRefused(source->GetPicture());
  const auto image = MadeOrRefused(filter(*flat));
  // The flattened image goes before the document is made, which needs as much again.
  flat.reset();
  OpenAsNewPicture(*image);
}

// The application's current picture, which the turn and flip commands start from.
std::shared_ptr<TesselPicture> AppCurrentPicture() {
  auto* app = App();
  return app ? app->CurrentPicture() : nullptr;
}

Filter MirrorFilter(MirrorSide side) {
  return [side](const Picture& p) { return MirrorPicture(p, side); };
}

}  // namespace

// The menus keep these commands disabled without a picture or during a recording.

bool CanvasWindow::_EditRotateRight_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(AppCurrentPicture(), Filters::RotateRight);
  return false;
}

bool CanvasWindow::_EditRotateLeft_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(AppCurrentPicture(), Filters::RotateLeft);
  return false;
}

bool CanvasWindow::_EditFlipHorizontal_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(AppCurrentPicture(), Filters::FlipHorizontal);
  return false;
}

bool CanvasWindow::_EditFlipVertical_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(AppCurrentPicture(), Filters::FlipVertical);
  return false;
}

bool CanvasWindow::_EditBlur_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, BlurPicture);
  return false;
}

bool CanvasWindow::_EditGrayscale_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, Filters::Grayscale);
  return false;
}

bool CanvasWindow::_EditColorize_Action() {
  if (drawingToLayer) return false;
  // The flat set's current colour, whichever colour source the strip shows.
  auto* app = App();
  const Color tint = app && app->flatColors ? app->flatColors->getobject().ColorValue() : Color();
  FilterIntoNewPicture(thePicture, [tint](const Picture& p) { return Filters::Colorize(p, tint); });
  return false;
}

bool CanvasWindow::_EditInvert_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, Filters::Invert);
  return false;
}

bool CanvasWindow::_EditMax_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, Filters::Max);
  return false;
}

bool CanvasWindow::_EditMin_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, Filters::Min);
  return false;
}

bool CanvasWindow::_MirrorHorizontalRight_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, MirrorFilter(MirrorSide::Right));
  return true;
}

bool CanvasWindow::_MirrorHorizontalLeft_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, MirrorFilter(MirrorSide::Left));
  return true;
}

bool CanvasWindow::_MirrorVerticalTop_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, MirrorFilter(MirrorSide::Top));
  return true;
}

bool CanvasWindow::_MirrorVerticalBottom_Action() {
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, MirrorFilter(MirrorSide::Bottom));
  return true;
}

}  // namespace tessel
