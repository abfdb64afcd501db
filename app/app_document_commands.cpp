// The File commands on whole documents: New, Open, Close, Save, Save As, Export,
// and documents handed over by the system.

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/windows/wait_cursor.h"

namespace tessel {

bool App::_FileNew_Action() {
  CreateNewPicture();
  return false;
}

bool App::_FileOpen_Action() {
  if (auto picture = Files::OpenPicture()) AppendNewPicture(picture);
  return false;
}

void App::Event_OpenDocument(const std::shared_ptr<FolderItem>& item) {
  if (!item) return;
  if (auto picture = Files::OpenTesselPictureFromFolderItem(item)) AppendNewPicture(picture);
}

bool App::_FileClose_Action() {
  auto window = CanvasWindow();
  if (window && window->GetModified()) {
    const int answer =
        MsgBox("This picture has been modified. Close it anyway? Changes will be lost... No undo for this action.",
               kMsgBoxOKCancel + kMsgBoxStopIcon);
    if (answer != kMsgBoxResultOK) return false;
  }
  CloseCurrentPicture();
  return false;
}

bool App::_FileSave_Action() {
  DiscardUnfinishedFigure();
  auto picture = CurrentPicture();
  if (!picture) return false;
  WaitCursor busy;
  const bool written = Files::SavePicture(*picture);
  auto window = CanvasWindow();
  if (!window) return false;
  // After a Save As the name may be new.
  window->SetWindowTitle();
  // Nothing written (dialog cancelled, file not created): still modified.
  if (written) window->SetModified(false);
  return false;
}

bool App::_FileSaveAs_Action() {
  DiscardUnfinishedFigure();
  auto picture = CurrentPicture();
  if (!picture) return false;
  // A written picture has lost its mark already; a cancelled one keeps it.
  Files::SaveAsPicture(*picture);
  if (auto window = CanvasWindow()) window->SetWindowTitle();
  return false;
}

bool App::_FileExport_Action() {
  DiscardUnfinishedFigure();
  auto window = CanvasWindow();
  auto picture = CurrentPicture();
  if (window && picture) Files::PictureExport(window->GetPicture(), picture->getresolution());
  return false;
}

}  // namespace tessel
