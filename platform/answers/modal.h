#pragma once
// The program's modal calls, answered by the installed responder (responder.h).

#include <memory>
#include <string>
#include <string_view>

#include "platform/answers/responder.h"
#include "platform/files/save_outcome.h"
#include "platform/pictures/color.h"

namespace tessel {

// Message box buttons and icons, added together for MsgBox.
inline constexpr int kMsgBoxOK = 0;
inline constexpr int kMsgBoxOKCancel = 1;
inline constexpr int kMsgBoxAbortRetryIgnore = 2;
inline constexpr int kMsgBoxYesNoCancel = 3;
inline constexpr int kMsgBoxYesNo = 4;
inline constexpr int kMsgBoxRetryCancel = 5;
inline constexpr int kMsgBoxStopIcon = 16;
inline constexpr int kMsgBoxQuestionIcon = 32;
inline constexpr int kMsgBoxCautionIcon = 48;
inline constexpr int kMsgBoxNoteIcon = 64;
// What MsgBox gives back.
inline constexpr int kMsgBoxResultOK = 1;
inline constexpr int kMsgBoxResultCancel = 2;
inline constexpr int kMsgBoxResultAbort = 3;
inline constexpr int kMsgBoxResultRetry = 4;
inline constexpr int kMsgBoxResultIgnore = 5;
inline constexpr int kMsgBoxResultYes = 6;
inline constexpr int kMsgBoxResultNo = 7;

// What a box closed without a button answers when it cannot be closed so: it stays
// until a button is pressed.
inline constexpr int kMsgBoxNotDismissible = 0;

// Shows text with the buttons and icon of code (a button set plus an icon) and
// waits; the pressed button's result. A box with a Cancel button, or a lone OK, may
// be closed without a button (Escape, the title bar's close), which answers as that
// button; a Yes/No or Abort/Retry/Ignore box cannot be closed so.
int MsgBox(std::string_view text, int code = kMsgBoxOK, std::string_view title = {});
// The same, with what closing the box without a button answers: the result that
// loses nothing, which need not be one of the box's buttons (Cancel for a Yes/No
// box whose two answers both go on), or kMsgBoxNotDismissible.
int MsgBox(std::string_view text, int code, std::string_view title, int dismissal);

// The colour picker: true and the picked colour in color when the user confirms;
// false, color untouched, when the user cancels.
bool SelectColor(Color& color, std::string_view prompt);

void Beep();

// The plain dialogs: a folder, a file to open, a file to save (with a suggested
// name); empty on cancel. The filter names file types and is not applied here.
std::shared_ptr<FolderItem> SelectFolder();
std::shared_ptr<FolderItem> GetOpenFolderItem(std::string_view filter = {});
std::shared_ptr<FolderItem> GetSaveFolderItem(std::string_view filter = {}, std::string_view defaultName = {});

// The picture export dialog: the user picks the place, the name and the image
// format, and the picture (without its mask) is written there, at its resolution in
// dots per inch (as FolderItem::SaveAsPicture stores it). A file that cannot be
// written whole leaves any old file as it was.
SaveOutcome ExportPicture(const Picture& picture, std::string_view suggestedName = {}, int dotsPerInch = 0);

// The desktop clipboard's picture.
class Clipboard {
 public:
  bool PictureAvailable() const;
  // A new picture from the clipboard, or empty.
  std::shared_ptr<tessel::Picture> Picture() const;
  // Puts a copy of the picture (without its mask) on the clipboard.
  void SetPicture(const tessel::Picture& picture);
  void Close() {}
};

}  // namespace tessel
