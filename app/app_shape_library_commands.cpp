// The shape library commands: the vector shapes of App::shapes and the file they
// were read from or written to, App::shapeLibraryPath.

#include <new>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "document/files/files_open_save.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/runtime/want_of_memory.h"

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

// Changes the shapes (reading a library into them) and shows them in the strip, where
// firstToBrush picks the first shape for the brush. Work refused part way for want of
// memory puts the list (its items, states, current and first visible item and modified
// mark) and the library file back as they were, and the strip shows them again: the
// user's shapes, possibly unsaved, are never lost.
template <typename Change>
void ChangeLibrary(class App& app, Change&& change, bool firstToBrush) {
  mMaterialList& shapes = *app.shapes;
  mMaterialList before = shapes;
  const std::shared_ptr<FolderItem> pathBefore = app.shapeLibraryPath;
  const auto strip = ShapeStrip(app);
  try {
    change(shapes);
    if (strip) {
      strip->SetList(app.shapes);
      if (firstToBrush) strip->SetCurrent(0);
    }
  } catch (const std::bad_alloc&) {
    shapes = std::move(before);
    app.shapeLibraryPath = pathBefore;
    // The strip may hold thumbnails of what was read; it shows the list again.
    if (strip) strip->SetList(app.shapes);
    throw;
  }
}

}  // namespace

bool App::_ShapeOpenLibrary_Action() {
  auto file = GetOpenFolderItem();
  if (!file || !shapes) return false;
  ChangeLibrary(
      *this,
      [&](mMaterialList& list) {
        list.eraseall();
        list.OpenShapeLibraryFromBinary(file);
        // A file that gave no shapes may be anything (a picture chosen by mistake): it
        // is not taken as the library file, so Save Library never writes over it.
        shapeLibraryPath = list.getnumber() > 0 ? file : nullptr;
      },
      true);
  return false;
}

bool App::_ShapeAppendLibrary_Action() {
  auto file = GetOpenFolderItem();
  if (!file || !shapes) return false;
  // The library file stays the one opened before: Save Library writes the merged
  // list there.
  ChangeLibrary(
      *this, [&](mMaterialList& list) { list.OpenShapeLibraryFromBinary(file); }, false);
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
