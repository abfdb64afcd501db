#include <memory>
#include <string>

#include "app/app.h"
#include "document/globals_factories.h"
#include "document/m_pic.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/windows/static_text.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"

// The open pictures in the window: the picture strip holds one thumbnail per open
// picture (the application's very list), and choosing one shows that picture.

namespace tessel {

void CanvasWindow::NewPicture(const std::shared_ptr<TesselPicture>& p) {
  if (!p) return;
  SetPicture(p);
  class App* app = App();
  if (!app) return;
  // A window built for this very picture has made its thumbnail already: thumbnail i
  // stays picture i's.
  if (app->thePictureIcons && app->thePictureIcons->getnumber() < static_cast<std::int32_t>(app->thePictures.size()))
    MakePictureIcon();
  PictureControl->SetCurrent(app->currentPicture);
}

void CanvasWindow::PictureControl_ItemClicked(const Variant&, std::int32_t index) {
  if (drawingToLayer) {
    Beep();
    // The strip marked the clicked thumbnail before asking; the mark goes back to the
    // recorded picture's, which the dabs redraw and Close removes.
    if (class App* app = App()) PictureControl->MarkCurrent(app->currentPicture);
    return;
  }
  PictureNumber->SetText(std::to_string(index));
  SelectPicture(index);
}

void CanvasWindow::SelectPicture(std::int32_t i) {
  class App* app = App();
  if (!app || app->thePictures.size() < 2) return;
  if (i < 0 || static_cast<std::size_t>(i) >= app->thePictures.size()) return;
  app->currentPicture = i;
  SetPicture(app->thePictures[static_cast<std::size_t>(i)]);
}

void CanvasWindow::NextPicture() {
  class App* app = App();
  if (!app) return;
  const std::int32_t i = app->currentPicture + 1;
  if (i <= static_cast<std::int32_t>(app->thePictures.size()) - 1) PictureControl->SetCurrent(i);
}

void CanvasWindow::PreviousPicture() {
  class App* app = App();
  if (!app) return;
  const std::int32_t i = app->currentPicture - 1;
  if (i >= 0) PictureControl->SetCurrent(i);
}

void CanvasWindow::CloseCurrentPicture() {
  class App* app = App();
  if (!app) return;
  if (app->currentPicture < 0 || static_cast<std::size_t>(app->currentPicture) >= app->thePictures.size()) {
    // Nothing left to show; the title keeps the closed picture's name.
    thePicture = nullptr;
    renderer->Clear();
    LayerControl->ClearList();
    LayerControl->Clear();
    return;
  }
  SetPicture(app->thePictures[static_cast<std::size_t>(app->currentPicture)]);
}

void CanvasWindow::ClearCurrentPicture() {
  if (!thePicture) return;
  thePicture->ClearPicture();
  SetPicture(thePicture);
  UpdateLayerIcon();
  UpdatePictureIcon();
}

void CanvasWindow::DeletePicture(std::int32_t i) {
  class App* app = App();
  if (!app || i < 0 || static_cast<std::size_t>(i) >= app->thePictures.size()) return;
  app->thePictures.erase(app->thePictures.begin() + i);
}

void CanvasWindow::MakePictureIcon() {
  if (!thePicture || !PictureControl->GetList()) return;
  const std::int32_t side = PictureControl->Bounds().height;
  auto icon = Globals::newmPic(side, side);
  if (!icon) return;
  if (auto composed = thePicture->GetPictureToRead()) icon->scalepic(*composed);
  PictureControl->AppendToList(Variant(icon));
}

void CanvasWindow::UpdatePictureIcon() {
  if (!thePicture) return;
  // The marked thumbnail is taken as the shown picture's; it is redrawn in place, so
  // the application's list keeps the same object.
  if (auto icon = PictureControl->GetCurrentObject().As<Picture>()) {
    auto scratch = Globals::newmPic(icon->Width(), icon->Height());
    auto composed = thePicture->GetPictureToRead();
    if (scratch && composed) {
      // scalepic clears the scratch first, so it covers the whole thumbnail.
      scratch->scalepic(*composed);
      icon->GetGraphics().DrawPicture(*scratch, 0, 0);
    }
  }
  PictureControl->ResetStrip();
}

}  // namespace tessel
