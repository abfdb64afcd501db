// The commands that fill, extend, export and empty the three file-based material
// lists: file colours, textures and file transparencies. Each list has the same
// seven commands; they differ only in the list, its strip and how the strip is
// switched to the list after an Open Folder.

#include <functional>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "app/tool_keywords.h"
#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

// One file-based list, as the commands reach it.
struct MaterialFolder {
  std::shared_ptr<mMaterialList> list;
  std::shared_ptr<mMaterialControl> strip;
  // Switches the document window's source to "file"; empty for textures, which
  // have no source.
  std::function<void()> chooseFileSource;
  // Append Picture goes through the strip while it shows the list (so the first
  // item of an empty list becomes current) rather than onto the list alone.
  bool appendThroughStrip = false;
};

// Whether the strip shows the command's own list. The colour and transparency
// strips may show a generated list instead, which the file commands never touch.
bool StripShowsList(const MaterialFolder& m) { return m.strip && m.list && m.strip->GetList() == m.list; }

MaterialFolder FileColors(class App& app) {
  auto window = app.CanvasWindow();
  return {app.fileColors, window ? window->ColorControl() : nullptr,
          [window] {
            if (window) window->ColorTypeClicked(ToolKeywords::kFile);
          },
          true};
}

MaterialFolder Textures(class App& app) {
  auto window = app.CanvasWindow();
  return {app.textures, window ? window->TextureControl() : nullptr, nullptr, false};
}

MaterialFolder FileTransparencies(class App& app) {
  auto window = app.CanvasWindow();
  return {app.fileTransparencies, window ? window->TransparencyControl() : nullptr,
          [window] {
            if (window) window->TransparencyTypeClicked(ToolKeywords::kFile);
          },
          false};
}

// Empties the list and loads the chosen folder into it (not modified), shows it
// and makes its first item the current material.
void OpenFolder(const MaterialFolder& m) {
  auto folder = SelectFolder();
  if (!folder || !m.list) return;
  m.list->eraseall();
  m.list->loadfolderofpictures(folder);
  if (m.chooseFileSource) {
    // The window shows the list once it holds items. An empty one it refuses and
    // keeps the previous source; a strip that showed the list shows it emptied.
    m.chooseFileSource();
    if (m.list->getnumber() == 0 && StripShowsList(m)) m.strip->SetList(m.list);
  } else if (m.strip) {
    m.strip->SetList(m.list);
  }
  if (StripShowsList(m)) m.strip->SetCurrent(0);
}

// Adds the chosen folder's pictures after the items; the list counts as changed.
void AppendFolder(const MaterialFolder& m) {
  auto folder = SelectFolder();
  if (!folder || !m.list) return;
  m.list->loadfolderofpictures(folder);
  if (!m.strip) return;
  m.strip->SetList(m.list);
  m.strip->SetModified(true);
}

void AppendPicture(const MaterialFolder& m) {
  auto file = GetOpenFolderItem();
  if (!file) return;
  auto picture = file->OpenAsPicture();
  if (!picture) return;
  if (!m.list) return;
  if (m.appendThroughStrip && StripShowsList(m)) {
    m.strip->AppendToList(Variant(picture));
    return;
  }
  m.list->append(Variant(picture));
  if (StripShowsList(m)) m.strip->ResetStrip();
}

// Adds the current picture's flattened image; with no picture open there is
// nothing to store, and the refusal beeps.
void StorePicture(class App& app, const MaterialFolder& m) {
  auto current = app.CurrentPicture();
  if (!current) {
    Beep();
    return;
  }
  if (!m.list) return;
  auto picture = current->GetPicture();
  if (!picture) return;
  m.list->append(Variant(picture));
  if (m.strip) m.strip->ResetStrip();
}

// A folder was chosen but not every file could be written there: said so.
void SaveToFolder(const MaterialFolder& m) {
  if (!m.list) return;
  const SaveOutcome outcome = m.list->savealltofolder("jpeg");
  if (outcome.chosen && !outcome.written) MsgBox(Files::kUnableToSave);
}

// Through the strip while it shows the list, so the next item is applied.
void RemoveCurrent(const MaterialFolder& m) {
  if (StripShowsList(m))
    m.strip->RemoveCurrentFromList();
  else if (m.list)
    m.list->removecurrent();
}

void RemoveAll(const MaterialFolder& m) {
  if (!m.list) return;
  m.list->eraseall();
  if (m.strip) m.strip->SetList(m.list);
}

}  // namespace

bool App::_FileColorsOpenFolder_Action() {
  OpenFolder(FileColors(*this));
  return false;
}
bool App::_FileColorsAppendFolder_Action() {
  AppendFolder(FileColors(*this));
  return false;
}
bool App::_FileColorsAppendPicture_Action() {
  AppendPicture(FileColors(*this));
  return false;
}
bool App::_FileColorsStorePicture_Action() {
  StorePicture(*this, FileColors(*this));
  return false;
}
bool App::_FileColorsSaveToFolder_Action() {
  SaveToFolder(FileColors(*this));
  return false;
}
bool App::_FileColorsRemoveCurrent_Action() {
  RemoveCurrent(FileColors(*this));
  return false;
}
bool App::_FileColorsRemoveAll_Action() {
  RemoveAll(FileColors(*this));
  return false;
}

bool App::_TextureOpenFolder_Action() {
  OpenFolder(Textures(*this));
  return false;
}
bool App::_TextureAppendFolder_Action() {
  AppendFolder(Textures(*this));
  return false;
}
bool App::_TextureAppendPicture_Action() {
  AppendPicture(Textures(*this));
  return false;
}
bool App::_TextureStorePicture_Action() {
  StorePicture(*this, Textures(*this));
  return false;
}
bool App::_TextureSaveToFolder_Action() {
  SaveToFolder(Textures(*this));
  return false;
}
bool App::_TextureRemoveCurrent_Action() {
  RemoveCurrent(Textures(*this));
  return false;
}
bool App::_TextureRemoveAll_Action() {
  RemoveAll(Textures(*this));
  return false;
}

bool App::_FileTransparenciesOpenFolder_Action() {
  OpenFolder(FileTransparencies(*this));
  return false;
}
bool App::_FileTransparenciesAppendFolder_Action() {
  AppendFolder(FileTransparencies(*this));
  return false;
}
bool App::_FileTransparenciesAppendPicture_Action() {
  AppendPicture(FileTransparencies(*this));
  return false;
}
bool App::_FileTransparenciesStorePicture_Action() {
  StorePicture(*this, FileTransparencies(*this));
  return false;
}
bool App::_FileTransparenciesSaveToFolder_Action() {
  SaveToFolder(FileTransparencies(*this));
  return false;
}
bool App::_FileTransparenciesRemoveCurrent_Action() {
  RemoveCurrent(FileTransparencies(*this));
  return false;
}
bool App::_FileTransparenciesRemoveAll_Action() {
  RemoveAll(FileTransparencies(*this));
  return false;
}

}  // namespace tessel
