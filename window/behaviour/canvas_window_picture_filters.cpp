// The Edit menu's whole-picture commands. None touches the picture shown: each makes
// a new image from its flattened image and opens that as a new picture, which
// becomes the current one.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/app.h"
#include "document/files_new_documents.h"
#include "document/tessel_picture.h"
#include "graphics/filters.h"
#include "materials/m_material_list.h"
#include "platform/graphics.h"
#include "platform/picture.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

using Filter = std::function<std::shared_ptr<Picture>(const Picture&)>;

// The new image wrapped in a new "Untitled" document of its size at 72 dpi and
// handed to the application. Without an image, or when the document cannot be made
// (the user has been told), no picture is added.
void OpenAsNewPicture(const std::shared_ptr<Picture>& image) {
  if (!image) return;
  auto document = Files::MakeATesselPictureFromAPicture(*image);
  if (!document) return;
  if (auto* app = App()) app->AppendNewPicture(document);
}

void FilterIntoNewPicture(const std::shared_ptr<TesselPicture>& source, const Filter& filter) {
  if (!source) return;
  auto flat = source->GetPicture();
  if (!flat) return;
  OpenAsNewPicture(filter(*flat));
}

// A pixel copy of src without its mask, or empty.
std::shared_ptr<Picture> Duplicate(const Picture& src) {
  auto copy = Picture::New(src.Width(), src.Height());
  if (!copy) return nullptr;
  for (int y = 0; y < src.Height(); ++y) {
    const std::uint32_t* from = src.ConstScanLine(y);
    std::copy(from, from + src.Width(), copy->ScanLine(y));
  }
  return copy;
}

// Four blends of the picture over itself, shifted one pixel right, down, left and
// up in that order, each at 7/17 opacity (a mask of grey 150) over what the passes
// before left.
std::shared_ptr<Picture> Blurred(const Picture& src) {
  auto base = Duplicate(src);
  auto overlay = Duplicate(src);
  if (!base || !overlay) return nullptr;
  auto mask = overlay->Mask();
  if (!mask) return nullptr;
  constexpr std::uint32_t kGrey150 = 0xFF969696u;
  for (int y = 0; y < mask->Height(); ++y) {
    std::uint32_t* row = mask->ScanLine(y);
    std::fill(row, row + mask->Width(), kGrey150);
  }
  Graphics& g = base->GetGraphics();
  g.DrawPicture(*overlay, 1, 0);
  g.DrawPicture(*overlay, 0, 1);
  g.DrawPicture(*overlay, -1, 0);
  g.DrawPicture(*overlay, 0, -1);
  return base;
}

enum class MirrorSide { Right, Left, Top, Bottom };

// The picture and its mirror image side by side (Right, Left) or one above the
// other (Top, Bottom), the mirror image on the named side.
std::shared_ptr<Picture> Mirrored(const Picture& src, MirrorSide side) {
  const bool sideBySide = side == MirrorSide::Right || side == MirrorSide::Left;
  auto mirror = sideBySide ? Filters::FlipHorizontal(src) : Filters::FlipVertical(src);
  if (!mirror) return nullptr;
  const std::int64_t w = src.Width();
  const std::int64_t h = src.Height();
  const std::int64_t newWidth = sideBySide ? 2 * w : w;
  const std::int64_t newHeight = sideBySide ? h : 2 * h;
  if (!Picture::SizeAllowed(newWidth, newHeight)) return nullptr;
  auto out = Picture::New(static_cast<int>(newWidth), static_cast<int>(newHeight));
  if (!out) return nullptr;
  const bool sourceFirst = side == MirrorSide::Right || side == MirrorSide::Bottom;
  const Picture& first = sourceFirst ? src : *mirror;
  const Picture& second = sourceFirst ? *mirror : src;
  Graphics& g = out->GetGraphics();
  g.DrawPicture(first, 0, 0);
  g.DrawPicture(second, sideBySide ? static_cast<int>(w) : 0, sideBySide ? 0 : static_cast<int>(h));
  return out;
}

// The application's current picture, which the turn and flip commands start from.
std::shared_ptr<TesselPicture> AppCurrentPicture() {
  auto* app = App();
  return app ? app->CurrentPicture() : nullptr;
}

Filter MirrorFilter(MirrorSide side) {
  return [side](const Picture& p) { return Mirrored(p, side); };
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
  if (!drawingToLayer) FilterIntoNewPicture(thePicture, Blurred);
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
