// The shape library commands: the vector shapes of App::shapes and the file they
// were read from or written to, App::shapeLibraryPath.

#include <utility>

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

// Changes the shapes (reading a library into them) and shows them in the strip. Work
// refused part way for want of memory puts the list (its items, states, current and
// first visible item and modified mark) and the library file back as they were through
// `takeBack`, which allocates nothing: the user's shapes, possibly unsaved, are never
// lost, and the strip, which keeps its thumbnails when refused, goes on showing them.
// Once the strip shows the change, firstToBrush picks the first shape for the brush: a
// pick refused leaves the library changed and shown.
template <typename Change, typename TakeBack>
void ChangeLibrary(class App& app, Change&& change, TakeBack&& takeBack, bool firstToBrush) {
  const std::shared_ptr<FolderItem> pathBefore = app.shapeLibraryPath;
  UnlessKept putBack([&] {
    takeBack(*app.shapes);
    app.shapeLibraryPath = pathBefore;
  });
  change(*app.shapes);
  const auto strip = ShapeStrip(app);
  if (strip) strip->SetList(app.shapes);
  putBack.Keep();
  if (strip && firstToBrush) strip->SetCurrent(0);
}

}  // namespace

bool App::_ShapeOpenLibrary_Action() {
  auto file = GetOpenFolderItem();
  if (!file || !shapes) return false;
  // Read beside the shapes, and swapped in whole: a read refused for want of memory
  // has changed nothing, and the shapes put back are moved, never copied.
  mMaterialList read;
  read.OpenShapeLibraryFromBinary(file);
  const auto swapRead = [&](mMaterialList& list) { std::swap(list, read); };
  ChangeLibrary(
      *this,
      [&](mMaterialList& list) {
        swapRead(list);
        // A file that gave no shapes may be anything (a picture chosen by mistake): it
        // is not taken as the library file, so Save Library never writes over it.
        shapeLibraryPath = list.getnumber() > 0 ? file : nullptr;
      },
      swapRead, true);
  return false;
}

bool App::_ShapeAppendLibrary_Action() {
  auto file = GetOpenFolderItem();
  if (!file || !shapes) return false;
  // What is read goes after the shapes there, all or none; taken back, it comes off
  // the end again.
  const mMaterialList::Standing before = shapes->standing();
  // The library file stays the one opened before: Save Library writes the merged
  // list there.
  ChangeLibrary(
      *this, [&](mMaterialList& list) { list.OpenShapeLibraryFromBinary(file); },
      [&](mMaterialList& list) { list.backto(before); }, false);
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
