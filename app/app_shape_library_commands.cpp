// The shape library commands: the vector shapes of App::shapes and the file they
// were read from or written to, App::shapeLibraryPath.

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "document/files/files_open_save.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"

namespace tessel {
namespace {

std::shared_ptr<mMaterialControl> ShapeStrip(const class App& app) {
  auto window = app.CanvasWindow();
  return window ? window->ShapeControl() : nullptr;
}

// Writes the shapes over file; a file that cannot be written is reported, and the
// old file and the list's modified mark stay as they were.
void WriteLibrary(mMaterialList& shapes, const std::shared_ptr<FolderItem>& file) {
  if (!shapes.SaveShapeLibraryToBinary(file).saved) MsgBox(Files::kUnableToSave);
}

}  // namespace

bool App::_ShapeOpenLibrary_Action() {
  auto file = GetOpenFolderItem();
  if (!file || !shapes) return false;
  shapes->eraseall();
  shapes->OpenShapeLibraryFromBinary(file);
  // A file that gave no shapes may be anything (a picture chosen by mistake): it
  // is not taken as the library file, so Save Library never writes over it.
  shapeLibraryPath = shapes->getnumber() > 0 ? file : nullptr;
  if (auto strip = ShapeStrip(*this)) {
    strip->SetList(shapes);
    strip->SetCurrent(0);
  }
  return false;
}

bool App::_ShapeAppendLibrary_Action() {
  auto file = GetOpenFolderItem();
  if (!file || !shapes) return false;
  // The library file stays the one opened before: Save Library writes the merged
  // list there.
  shapes->OpenShapeLibraryFromBinary(file);
  if (auto strip = ShapeStrip(*this)) strip->SetList(shapes);
  return false;
}

bool App::_ShapeSaveLibrary_Action() {
  if (!shapeLibraryPath) {
    MsgBox("I do not know where to save this library... Please choose 'Save Library As...' instead.");
    return false;
  }
  if (shapes) WriteLibrary(*shapes, shapeLibraryPath);
  return false;
}

bool App::_ShapeSaveAsLibrary_Action() {
  auto file = GetSaveFolderItem();
  if (!file) return false;
  if (shapes) WriteLibrary(*shapes, file);
  shapeLibraryPath = file;
  return false;
}

bool App::_ShapeCloseLibrary_Action() {
  if (shapes) {
    shapes->eraseall();
    if (auto strip = ShapeStrip(*this)) strip->SetList(shapes);
  }
  shapeLibraryPath = nullptr;
  return false;
}

}  // namespace tessel
