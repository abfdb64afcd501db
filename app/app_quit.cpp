// The questions before the program ends: on quitting, and after an error no code
// handled.

#include <algorithm>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "document/files/files_new_documents.h"
#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"

namespace tessel {
namespace {

constexpr const char* kSeveralModified =
    "Some of the pictures have been modified. Do you want to abort quitting and save changes?  Click 'Yes' to "
    "abort. Click 'No' to quit.";
constexpr const char* kCurrentModified =
    "Current picture has been modified. Do you want to save the picture? Click 'Yes' to save. Click 'No' to quit.";
constexpr const char* kListsModified =
    "Some Material Lists have been modified. Do you want to abort quitting and save them?  Click 'Yes' to abort "
    "and save them. Click 'No' to quit.";
constexpr const char* kUnexpectedError =
    "I am sorry, but an unexpected error has ocurred and the application is about to shut down. Do you want to "
    "try and export your picture before this happens...?. Click 'Yes' to do export your picture, or click 'No' "
    "to exit without saving. My apologies.";

// A quit prompt: Yes/No with the stop icon. Closed without a button (Escape, the
// title bar's close) it answers dismissal, which keeps the program running.
int AskBeforeQuitting(const char* text, int dismissal) {
  return MsgBox(text, kMsgBoxYesNo + kMsgBoxStopIcon, {}, dismissal);
}

bool Modified(const std::shared_ptr<mMaterialList>& list) { return list && list->getmodified(); }

}  // namespace

bool App::Event_CancelClose() {
  // A mask being recorded becomes a layer of its picture first, so it is asked about
  // and saved with the rest.
  if (auto window = CanvasWindow()) window->EndMaskRecording();
  const bool pictureModified =
      std::any_of(thePictures.begin(), thePictures.end(), [](const auto& p) { return p && p->getmodified(); });
  if (pictureModified && thePictures.size() > 1) {
    if (AskBeforeQuitting(kSeveralModified, kMsgBoxResultYes) == kMsgBoxResultYes) return true;
  } else if (pictureModified) {
    // Neither answer stays: a prompt closed without one abandons quitting.
    const int answer = AskBeforeQuitting(kCurrentModified, kMsgBoxResultCancel);
    if (answer == kMsgBoxResultCancel) return true;
    if (answer == kMsgBoxResultYes) {
      // The user asked for the picture to be kept: when nothing was written (the
      // file dialog cancelled, or the file could not be made), quitting would lose
      // it, so the program stays.
      DiscardUnfinishedFigure();
      auto picture = CurrentPicture();
      if (!picture || !Files::SavePicture(*picture)) return true;
    }
  }
  // The generated lists and the stored selections are never asked about.
  if (Modified(fileColors) || Modified(shapes) || Modified(textures) || Modified(fileTransparencies)) {
    if (AskBeforeQuitting(kListsModified, kMsgBoxResultYes) == kMsgBoxResultYes) return true;
  }
  // A handler set on the object as well has its say.
  return Application::Event_CancelClose();
}

bool App::Event_UnhandledException() {
  // The program ends either way: a prompt closed without an answer still offers
  // the export, which loses nothing.
  if (MsgBox(kUnexpectedError, kMsgBoxYesNo, {}, kMsgBoxResultYes) == kMsgBoxResultYes) {
    // With no picture open there is nothing to export.
    DiscardUnfinishedFigure();
    if (auto picture = CurrentPicture()) Files::PictureExport(picture->GetPicture(), picture->getresolution());
  }
  return false;
}

void App::Event_WantOfMemory() { MsgBox(Files::kPictureInitializationFailed); }

}  // namespace tessel
