/*
 * Pairs each menu item name with the App member function that should run when that item is chosen,
 * and registers those pairs on the application object. AppMenuBindings exposes the fixed table
 * read-only. ApplicationAddMenuHandlers walks the same table and gives the object App() returns
 * one closure per item. That closure calls the member on that object. Registration therefore has
 * to come after the application object exists: Startup calls it right after NewAppInstance, and
 * any binding made while App() is null is dropped.
 */
#include "startup/app_menu_handlers.h"

#include "app/app.h"

namespace tessel {
namespace {

// Each name here matches the name of a row in MenuTree, which is the key the item is built under.
// Items in the tree with no entry here get no action from this table, for example "EditUndo" and
// "FileQuit".
constexpr AppMenuBinding kBindings[] = {
    {"FileExport", &App::_FileExport_Action},
    {"FileSave", &App::_FileSave_Action},
    {"FileSaveAs", &App::_FileSaveAs_Action},
    {"FileOpen", &App::_FileOpen_Action},
    {"FileNew", &App::_FileNew_Action},
    {"FilePageSetup", &App::_FilePageSetup_Action},
    {"FilePrint", &App::_FilePrint_Action},
    {"FileClose", &App::_FileClose_Action},
    {"FileColorsOpenFolder", &App::_FileColorsOpenFolder_Action},
    {"FileColorsAppendFolder", &App::_FileColorsAppendFolder_Action},
    {"TextureOpenFolder", &App::_TextureOpenFolder_Action},
    {"TextureAppendFolder", &App::_TextureAppendFolder_Action},
    {"FileColorsRemoveAll", &App::_FileColorsRemoveAll_Action},
    {"TextureRemoveAll", &App::_TextureRemoveAll_Action},
    {"FileColorsRemoveCurrent", &App::_FileColorsRemoveCurrent_Action},
    {"TextureRemoveCurrent", &App::_TextureRemoveCurrent_Action},
    {"FileColorsSaveToFolder", &App::_FileColorsSaveToFolder_Action},
    {"TextureSaveToFolder", &App::_TextureSaveToFolder_Action},
    {"FileColorsStorePicture", &App::_FileColorsStorePicture_Action},
    {"TextureStorePicture", &App::_TextureStorePicture_Action},
    {"FileColorsAppendPicture", &App::_FileColorsAppendPicture_Action},
    {"EditErase", &App::_EditErase_Action},
    {"ShapeOpenLibrary", &App::_ShapeOpenLibrary_Action},
    {"ShapeSaveAsLibrary", &App::_ShapeSaveAsLibrary_Action},
    {"ShapeCloseLibrary", &App::_ShapeCloseLibrary_Action},
    {"FileAbout", &App::_FileAbout_Action},
    {"EditPoints", &App::_EditPoints_Action},
    {"EditChangeSize", &App::_EditChangeSize_Action},
    {"EditCopy", &App::_EditCopy_Action},
    {"ShapeAppendLibrary", &App::_ShapeAppendLibrary_Action},
    {"FileTransparenciesAppendFolder", &App::_FileTransparenciesAppendFolder_Action},
    {"FileTransparenciesOpenFolder", &App::_FileTransparenciesOpenFolder_Action},
    {"FileTransparenciesRemoveAll", &App::_FileTransparenciesRemoveAll_Action},
    {"FileTransparenciesRemoveCurrent", &App::_FileTransparenciesRemoveCurrent_Action},
    {"FileTransparenciesSaveToFolder", &App::_FileTransparenciesSaveToFolder_Action},
    {"FileTransparenciesStorePicture", &App::_FileTransparenciesStorePicture_Action},
    {"FileTransparenciesAppendPicture", &App::_FileTransparenciesAppendPicture_Action},
    {"ShapeSaveLibrary", &App::_ShapeSaveLibrary_Action},
    {"TextureAppendPicture", &App::_TextureAppendPicture_Action},
    {"PasteAsSelection", &App::_PasteAsSelection_Action},
    {"PasteAsPicture", &App::_PasteAsPicture_Action},
    {"PasteAsColor", &App::_PasteAsColor_Action},
    {"PasteAsTexture", &App::_PasteAsTexture_Action},
    {"PasteAsTransparency", &App::_PasteAsTransparency_Action},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const AppMenuBinding> AppMenuBindings() { return kBindings; }

void ApplicationAddMenuHandlers() {
  for (const AppMenuBinding& binding : kBindings) {
    // App() is asked again for every binding. While it returns null, every binding is skipped and
    // nothing is registered.
    class App* app = App();
    // A null member pointer leaves its item without an action rather than registering a closure
    // that could not be called.
    if (app == nullptr || binding.handler == nullptr) continue;
    // The closure captures the raw App pointer and the member pointer by value and returns the
    // member's bool. The App object must outlive every menu that can fire it, which is why Main
    // lets the application object go after ShutDown.
    app->AddMenuHandler(binding.item, [app, handler = binding.handler] { return (app->*handler)(); });
  }
}

}  // namespace tessel
