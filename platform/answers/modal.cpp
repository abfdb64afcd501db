/*
 * Routes every modal call to the responder held in a function-local static, a QtResponder until a
 * ResponderScope swaps it. MsgBox splits code into a button set (low four bits) and an icon (next
 * four bits), and picks the dismissal from the button set when none is given. A file chosen for
 * saving is renamed for TypeExtension here, after whichever responder answered. The colour,
 * export, beep and clipboard calls pass straight through.
 */
#include "platform/answers/modal.h"

#include "platform/answers/qt_responder.h"
#include "platform/files/folder_item.h"
#include "platform/files/typed_file_name.h"

namespace tessel {
namespace {

// Returning the slot by reference lets ResponderScope replace the object that every later call
// reaches.
std::shared_ptr<Responder>& Installed() {
  static std::shared_ptr<Responder> responder = std::make_shared<QtResponder>();
  return responder;
}

// A box with a Cancel button, or a lone OK, is closed without a button as that
// button; which of any other set's answers loses nothing only the caller knows.
int DismissalOf(int buttons) {
  switch (buttons) {
    case kMsgBoxOKCancel:
    case kMsgBoxYesNoCancel:
    case kMsgBoxRetryCancel:
      return kMsgBoxResultCancel;
    case kMsgBoxYesNo:
    case kMsgBoxAbortRetryIgnore:
      return kMsgBoxNotDismissible;
    default:  // OK alone
      return kMsgBoxResultOK;
  }
}

}  // namespace

Responder& CurrentResponder() { return *Installed(); }

// Scopes must end in the reverse order of their creation, since each destructor restores what was
// installed when it began; an empty responder leaves the current one installed.
ResponderScope::ResponderScope(std::shared_ptr<Responder> responder) : previous_(Installed()) {
  if (responder) Installed() = std::move(responder);
}
ResponderScope::~ResponderScope() { Installed() = previous_; }

std::shared_ptr<FolderItem> FileDialog::ShowModal() const {
  auto chosen = CurrentResponder().ShowFileDialog(*this);
  // Cancel, open and folder dialogs, and a directory chosen in a save, come back as the responder
  // gave them.
  if (!chosen || Kind != FileDialogKind::Save || chosen->Directory()) return chosen;
  const std::string path = chosen->AbsolutePath(), named = NamedForType(path, TypeExtension);
  // The responder's own FolderItem is kept when naming changes nothing; otherwise a new one is
  // made for the named path.
  return named == path ? chosen : std::make_shared<FolderItem>(named);
}

int MsgBox(std::string_view text, int code, std::string_view title, int dismissal) {
  // For example, kMsgBoxYesNo + kMsgBoxQuestionIcon = 36 gives the button set 4 and the icon 32.
  return CurrentResponder().ShowMessageBox(
      MessageBoxRequest{std::string(text), code & 0x0F, code & 0xF0, std::string(title), dismissal});
}

int MsgBox(std::string_view text, int code, std::string_view title) {
  // Code 36 gives set 4 (Yes/No), so the box cannot be closed without a button.
  return MsgBox(text, code, title, DismissalOf(code & 0x0F));
}

bool SelectColor(Color& color, std::string_view prompt) {
  const auto picked = CurrentResponder().ShowColorPicker(color, std::string(prompt));
  if (picked) color = *picked;
  return picked.has_value();
}

void Beep() { CurrentResponder().Beep(); }

std::shared_ptr<FolderItem> SelectFolder() { return SelectFolderDialog().ShowModal(); }
std::shared_ptr<FolderItem> GetOpenFolderItem(std::string_view) { return OpenDialog().ShowModal(); }
std::shared_ptr<FolderItem> GetSaveFolderItem(std::string_view, std::string_view defaultName) {
  SaveAsDialog dialog;
  dialog.SuggestedFileName = defaultName;
  return dialog.ShowModal();
}

SaveOutcome ExportPicture(const Picture& picture, std::string_view suggestedName, int dotsPerInch) {
  const auto choice = CurrentResponder().ShowExportDialog(std::string(suggestedName));
  // A cancel, or a choice without a file, returns a default SaveOutcome and writes nothing.
  if (!choice || !choice->file) return {};
  return {true, choice->file->SaveAsPicture(picture, choice->format, dotsPerInch)};
}

bool Clipboard::PictureAvailable() const { return CurrentResponder().ClipboardHasPicture(); }
std::shared_ptr<Picture> Clipboard::Picture() const { return CurrentResponder().ClipboardPicture(); }
void Clipboard::SetPicture(const tessel::Picture& picture) { CurrentResponder().SetClipboardPicture(picture); }

}  // namespace tessel
