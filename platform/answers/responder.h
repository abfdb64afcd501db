#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/pictures/color.h"

namespace tessel {

class FolderItem;
class Picture;
class PrinterGraphics;
class PrinterSetup;
class Window;

enum class FileDialogKind { Open, Save, SelectFolder };

// What a file or folder dialog shows. ShowModal asks the installed responder.
struct FileDialog {
  FileDialogKind Kind = FileDialogKind::Open;
  std::string Title;
  std::string PromptText;
  std::string SuggestedFileName;
  std::string ActionButtonCaption;
  std::shared_ptr<FolderItem> InitialDirectory;
  // Shown modally within this window when set; otherwise on its own.
  std::shared_ptr<Window> Parent;
  // For a save: the extension (without its dot) of the type saved. A name typed
  // without an extension gets it (NamedForType), and a file of that name already
  // there is what the dialog asks about replacing.
  std::string TypeExtension;

  // The chosen file or folder, or empty when the user cancels; a file to save is
  // named for TypeExtension.
  std::shared_ptr<FolderItem> ShowModal() const;
};

struct OpenDialog : FileDialog {
  OpenDialog() { Kind = FileDialogKind::Open; }
};
struct SaveAsDialog : FileDialog {
  SaveAsDialog() { Kind = FileDialogKind::Save; }
};
struct SelectFolderDialog : FileDialog {
  SelectFolderDialog() { Kind = FileDialogKind::SelectFolder; }
};

// Where and how the user chose to export a picture: the file and an image format
// that FolderItem::SaveAsPicture writes ("png", "jpeg", "bmp", "tiff").
struct ExportChoice {
  std::shared_ptr<FolderItem> file;
  std::string format;
};

// A message box as asked: the text, the button set (0 OK, 1 OK/Cancel, 2 Abort/
// Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel), the icon (0 none, 16
// stop, 32 question, 48 caution, 64 note), the title, and what closing the box
// without a button (Escape, the title bar's close) answers: a result as below, or 0
// when the box cannot be closed so and stays until a button is pressed.
struct MessageBoxRequest {
  std::string text;
  int buttons = 0;
  int icon = 0;
  std::string title;
  int dismissal = 0;
};

// Everything that waits for the user or speaks to the desktop: message boxes,
// file, folder, export and colour dialogs, the page setup and print dialogs, the
// beep and the clipboard. The program reaches it through MsgBox,
// FileDialog::ShowModal, ExportPicture, SelectColor, PrinterSetup::PageSetupDialog,
// OpenPrinterDialog, Beep and Clipboard; tests install a ScriptedResponder in its
// place.
class Responder {
 public:
  virtual ~Responder() = default;
  // The pressed button: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  virtual std::shared_ptr<FolderItem> ShowFileDialog(const FileDialog& dialog) = 0;
  // The picture export dialog, offering the image formats the platform writes;
  // nothing when the user cancels.
  virtual std::optional<ExportChoice> ShowExportDialog(const std::string& suggestedName) = 0;
  // The confirmed colour, or nothing when the user cancels.
  virtual std::optional<Color> ShowColorPicker(Color initial, const std::string& prompt) = 0;
  // The page setup dialog on the setup: true, and the setup changed to the user's
  // choice, when the user confirms; false and the setup unchanged on Cancel.
  virtual bool ShowPageSetupDialog(PrinterSetup& setup) = 0;
  // The print dialog on the setup: the page to draw when the user confirms, empty
  // when the user cancels or nothing can be printed.
  virtual std::unique_ptr<PrinterGraphics> ShowPrintDialog(const PrinterSetup& setup) = 0;
  virtual void Beep() = 0;
  virtual bool ClipboardHasPicture() = 0;
  // A new picture from the clipboard, or empty.
  virtual std::shared_ptr<Picture> ClipboardPicture() = 0;
  virtual void SetClipboardPicture(const Picture& picture) = 0;
};

// The installed responder: the desktop's own (Qt) unless another is installed.
Responder& CurrentResponder();

// Installs a responder for as long as the scope lives, then puts back the one
// before it.
class ResponderScope {
 public:
  explicit ResponderScope(std::shared_ptr<Responder> responder);
  ~ResponderScope();
  ResponderScope(const ResponderScope&) = delete;
  ResponderScope& operator=(const ResponderScope&) = delete;

 private:
  std::shared_ptr<Responder> previous_;
};

}  // namespace tessel
