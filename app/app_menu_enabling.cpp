// The application's enable-menu event: which items of its own commands are usable
// in this showing of the menus. It only enables; whatever it leaves alone stays
// disabled for the showing.

#include <initializer_list>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "app/menu_item_accessors.h"
#include "app/tool_keywords.h"
#include "materials/m_material_control.h"
#include "platform/answers/modal.h"
#include "platform/menus/menu_item.h"

namespace tessel {
namespace {

constexpr auto Enable = EnableItems;

// A strip holds items when it shows a list that is not empty.
bool HoldsItems(const std::shared_ptr<mMaterialControl>& strip) { return strip && strip->GetUbound() >= 0; }

}  // namespace

void App::Event_EnableMenuItems() {
  EnableApplicationItems();
  // A handler set on the object as well has its say.
  Application::Event_EnableMenuItems();
}

void App::EnableApplicationItems() {
  Clipboard clipboard;
  if (clipboard.PictureAvailable()) {
    Enable({PasteAsSelection, PasteAsPicture, PasteAsColor, PasteAsTexture, PasteAsTransparency});
    clipboard.Close();
  }

  auto window = CanvasWindow();
  if (!window) return;
  const bool recording = window->GetDrawingToLayer();

  if (window->GetColorType() == ToolKeywords::kFile) {
    if (HoldsItems(window->ColorControl()))
      Enable({FileColorsRemoveAll, FileColorsRemoveCurrent, FileColorsSaveToFolder, FileColorsAppendFolder,
              FileColorsAppendPicture, FileColorsOpenFolder});
    if (!recording) Enable({FileColorsStorePicture});
  }
  if (window->GetColorType() == ToolKeywords::kGradient) Enable({GradientColorsEdit});

  if (HoldsItems(window->TextureControl()))
    Enable({TextureRemoveAll, TextureRemoveCurrent, TextureSaveToFolder, TextureAppendFolder, TextureAppendPicture});

  if (window->GetTransparencyType() == ToolKeywords::kFile) {
    if (HoldsItems(window->TransparencyControl()))
      Enable({FileTransparenciesRemoveAll, FileTransparenciesRemoveCurrent, FileTransparenciesSaveToFolder,
              FileTransparenciesAppendFolder, FileTransparenciesAppendPicture, FileTransparenciesOpenFolder});
    if (!recording) Enable({FileTransparenciesStorePicture});
  }
  if (window->GetTransparencyType() == ToolKeywords::kGradient) Enable({GradientTransparenciesEdit});

  if (auto shapesStrip = window->ShapeControl(); HoldsItems(shapesStrip)) {
    Enable({ShapeCloseLibrary});
    if (shapesStrip->GetModified()) Enable({ShapeSaveLibrary});
    Enable({ShapeSaveAsLibrary, ShapeAppendLibrary});
  }

  // While a mask layer is recorded no picture may be made, opened or closed.
  if (!recording)
    Enable({FileNew, FileOpen, FilePageSetup});
  else
    Beep();

  if (!thePictures.empty()) {
    if (!recording)
      Enable({EditChangeSize, EditCopy, EditErase, FileClose, FileExport, FilePrint, FileSave, FileSaveAs,
              TextureStorePicture});
    else
      Beep();
  }
}

}  // namespace tessel
