#include "startup/app_menu_handlers.h"

#include "app/app.h"

namespace tessel {
namespace {

constexpr AppMenuBinding kBindings[] = {
    {"FileExport", nullptr},
    {"FileSave", nullptr},
    {"FileSaveAs", nullptr},
    {"FileOpen", nullptr},
    {"FileNew", nullptr},
    {"FilePageSetup", nullptr},
    {"FilePrint", nullptr},
    {"FileClose", nullptr},
    {"FileColorsOpenFolder", nullptr},
    {"FileColorsAppendFolder", nullptr},
    {"TextureOpenFolder", nullptr},
    {"TextureAppendFolder", nullptr},
    {"FileColorsRemoveAll", nullptr},
    {"TextureRemoveAll", nullptr},
    {"FileColorsRemoveCurrent", nullptr},
    {"TextureRemoveCurrent", nullptr},
    {"FileColorsSaveToFolder", nullptr},
    {"TextureSaveToFolder", nullptr},
    {"FileColorsStorePicture", nullptr},
    {"TextureStorePicture", nullptr},
    {"FileColorsAppendPicture", nullptr},
    {"EditErase", nullptr},
    {"ShapeOpenLibrary", nullptr},
    {"ShapeSaveAsLibrary", nullptr},
    {"ShapeCloseLibrary", nullptr},
    {"FileAbout", nullptr},
    {"EditPoints", nullptr},
    {"EditChangeSize", nullptr},
    {"EditCopy", nullptr},
    {"ShapeAppendLibrary", nullptr},
    {"FileTransparenciesAppendFolder", nullptr},
    {"FileTransparenciesOpenFolder", nullptr},
    {"FileTransparenciesRemoveAll", nullptr},
    {"FileTransparenciesRemoveCurrent", nullptr},
    {"FileTransparenciesSaveToFolder", nullptr},
    {"FileTransparenciesStorePicture", nullptr},
    {"FileTransparenciesAppendPicture", nullptr},
    {"ShapeSaveLibrary", nullptr},
    {"TextureAppendPicture", nullptr},
    {"PasteAsSelection", nullptr},
    {"PasteAsPicture", nullptr},
    {"PasteAsColor", nullptr},
    {"PasteAsTexture", nullptr},
    {"PasteAsTransparency", nullptr},
};

}  // namespace

std::span<const AppMenuBinding> AppMenuBindings() { return kBindings; }

void ApplicationAddMenuHandlers() {
  for (const AppMenuBinding& binding : kBindings) {
    class App* app = App();
    if (app == nullptr || binding.handler == nullptr) continue;
    app->AddMenuHandler(binding.item, [app, handler = binding.handler] { return (app->*handler)(); });
  }
}

}  // namespace tessel
