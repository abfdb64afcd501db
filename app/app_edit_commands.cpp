// Erase, and the commands that only open a window: About, Points, Change Size.

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "platform/answers/modal.h"
#include "platform/windows/window.h"

namespace tessel {

bool App::_EditErase_Action() {
  if (MsgBox("Clear the picture? ...No undo for this action.", kMsgBoxOKCancel + kMsgBoxStopIcon) == kMsgBoxResultOK) {
    if (auto window = CanvasWindow()) window->ClearCurrentPicture();
  }
  return false;
}

bool App::_FileAbout_Action() {
  if (auto about = AboutWd()) about->Show();
  return false;
}

bool App::_EditPoints_Action() {
  if (auto points = Indicator()) points->Show();
  return false;
}

bool App::_EditChangeSize_Action() {
  auto sheet = ChangeSizeWd();
  auto window = CanvasWindow();
  auto parent = window ? window->GetWindow() : nullptr;
  if (!sheet) return false;
  // The sheet makes the change itself.
  if (parent)
    sheet->ShowModalWithin(*parent);
  else
    sheet->ShowModal();
  return false;
}

}  // namespace tessel
