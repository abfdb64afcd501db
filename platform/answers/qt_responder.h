#pragma once

#include "platform/answers/responder.h"

namespace tessel {

// The desktop's answers: Qt message boxes, Qt's own (non-native) file and colour
// dialogs, so their titles and captions show as given, Qt's page setup and print
// dialogs, the system beep and the system clipboard. Dialogs are modal within the
// window they belong to (the modal dialog open, else the document window) and are
// placed over it.
class QtResponder : public Responder {
 public:
  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::shared_ptr<FolderItem> ShowFileDialog(const FileDialog& dialog) override;
  std::optional<ExportChoice> ShowExportDialog(const std::string& suggestedName) override;
  std::optional<Color> ShowColorPicker(Color initial, const std::string& prompt) override;
  bool ShowPageSetupDialog(PrinterSetup& setup) override;
  std::unique_ptr<PrinterGraphics> ShowPrintDialog(const PrinterSetup& setup) override;
  void Beep() override;
  bool ClipboardHasPicture() override;
  std::shared_ptr<Picture> ClipboardPicture() override;
  void SetClipboardPicture(const Picture& picture) override;
};

}  // namespace tessel
