// The application's enable-menu event: which items of its own commands are usable
// in this showing of the menus. It only enables; whatever it leaves alone stays
// disabled for the showing.

#include <initializer_list>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "materials/m_material_control.h"
#include "platform/menu_bar.h"
#include "platform/modal.h"

namespace tessel {
namespace {

// Enables the items of the application's menu bar with these names.
void Enable(const class App& app, std::initializer_list<const char*> names) {
  auto bar = app.MenuBar();
  if (!bar) return;
  for (const char* name : names) {
    if (auto item = bar->Lookup(name)) item->Enable();
  }
}

// A strip holds items when it shows a list that is not empty.
bool HoldsItems(const std::shared_ptr<mMaterialControl>& strip) { return strip && strip->GetUbound() >= 0; }

}  // namespace

void App::Event_EnableMenuItems() {
  Clipboard clipboard;
  if (clipboard.PictureAvailable()) {
    Enable(*this, {"PasteAsSelection", "PasteAsPicture", "PasteAsColor", "PasteAsTexture", "PasteAsTransparency"});
    clipboard.Close();
  }

  auto window = CanvasWindow();
  if (!window) return;
  const bool recording = window->GetDrawingToLayer();

  if (window->GetColorType() == "file") {
    if (HoldsItems(window->ColorControl()))
      Enable(*this, {"FileColorsRemoveAll", "FileColorsRemoveCurrent", "FileColorsSaveToFolder",
                     "FileColorsAppendFolder", "FileColorsAppendPicture", "FileColorsOpenFolder"});
    if (!recording) Enable(*this, {"FileColorsStorePicture"});
  }
  if (window->GetColorType() == "gradient") Enable(*this, {"GradientColorsEdit"});

  if (HoldsItems(window->TextureControl()))
    Enable(*this, {"TextureRemoveAll", "TextureRemoveCurrent", "TextureSaveToFolder", "TextureAppendFolder",
                   "TextureAppendPicture"});

  if (window->GetTransparencyType() == "file") {
    if (HoldsItems(window->TransparencyControl()))
      Enable(*this, {"FileTransparenciesRemoveAll", "FileTransparenciesRemoveCurrent",
                     "FileTransparenciesSaveToFolder", "FileTransparenciesAppendFolder",
                     "FileTransparenciesAppendPicture", "FileTransparenciesOpenFolder"});
    if (!recording) Enable(*this, {"FileTransparenciesStorePicture"});
  }
  if (window->GetTransparencyType() == "gradient") Enable(*this, {"GradientTransparenciesEdit"});

  if (auto shapesStrip = window->ShapeControl(); HoldsItems(shapesStrip)) {
    Enable(*this, {"ShapeCloseLibrary"});
    if (shapesStrip->GetModified()) Enable(*this, {"ShapeSaveLibrary"});
    Enable(*this, {"ShapeSaveAsLibrary", "ShapeAppendLibrary"});
  }

  // While a mask layer is recorded no picture may be made, opened or closed.
  if (!recording)
    Enable(*this, {"FileNew", "FileOpen", "FilePageSetup"});
  else
    Beep();

  if (!thePictures.empty()) {
    if (!recording)
      Enable(*this, {"EditChangeSize", "EditCopy", "EditErase", "FileClose", "FileExport", "FilePrint", "FileSave",
                     "FileSaveAs", "TextureStorePicture"});
    else
      Beep();
  }
}

}  // namespace tessel
