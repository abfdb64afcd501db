#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/answers/responder.h"
#include "platform/printing/printer_setup.h"

namespace tessel {

// Answers modal calls from a script and records each call with its exact words,
// for tests:
//
//   auto script = std::make_shared<ScriptedResponder>();
//   ResponderScope use(script);
//   script->AnswerMessageBox(kMsgBoxResultCancel);
//   ... code under test calls MsgBox ...
//   EXPECT_EQ(script->MessageBoxes().at(0).text, "...");
//
// Answers of each kind are used in the order given. A call with no answer left
// gets the cautious one (a message box's dismissal, else No or Abort; a cancelled
// dialog) and is counted in Unanswered().
class ScriptedResponder : public Responder {
 public:
  struct MessageBoxCall {
    MessageBoxRequest request;
    int answer = 0;
    // Closed without a button, answering the box's dismissal.
    bool dismissed = false;
    // Escapes and closes the box refused before its answer, as it cannot be
    // dismissed.
    int refusedDismissals = 0;
  };

  void AnswerMessageBox(int result) { messageAnswers_.push_back(result); }
  // Closes the next message box without a button (Escape, the title bar's close): it
  // answers as the box says it should be. A box that cannot be dismissed stays, and
  // takes the next answer.
  void DismissMessageBox() { messageAnswers_.push_back(kDismissal); }
  // The file or folder chosen; empty for Cancel.
  void AnswerFileDialog(std::shared_ptr<FolderItem> choice) { fileAnswers_.push_back(std::move(choice)); }
  // The export target; nothing for Cancel.
  void AnswerExportDialog(std::optional<ExportChoice> choice) { exportAnswers_.push_back(std::move(choice)); }
  // The colour picked; nothing for Cancel.
  void AnswerColorPicker(std::optional<Color> choice) { colorAnswers_.push_back(choice); }
  // Confirms the page setup dialog with the setup this string holds (the empty
  // string keeps the setup as shown); nothing for Cancel.
  void AnswerPageSetupDialog(std::optional<std::string> setupString) {
    pageSetupAnswers_.push_back(std::move(setupString));
  }
  // Prints to a PDF file at this path; nothing for Cancel.
  void AnswerPrintDialog(std::optional<std::string> pdfPath) { printAnswers_.push_back(std::move(pdfPath)); }

  const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<FileDialog>& FileDialogs() const { return fileDialogs_; }
  // The suggested name of each export dialog shown.
  const std::vector<std::string>& ExportDialogs() const { return exportDialogs_; }
  // The prompt and starting colour of each colour picker shown.
  const std::vector<std::pair<std::string, Color>>& ColorPickers() const { return colorPickers_; }
  // The setup each page setup or print dialog was shown on.
  const std::vector<PrinterSetup>& PageSetupDialogs() const { return pageSetupDialogs_; }
  const std::vector<PrinterSetup>& PrintDialogs() const { return printDialogs_; }
  int Beeps() const { return beeps_; }
  int Unanswered() const { return unanswered_; }

  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::shared_ptr<FolderItem> ShowFileDialog(const FileDialog& dialog) override;
  std::optional<ExportChoice> ShowExportDialog(const std::string& suggestedName) override;
  std::optional<Color> ShowColorPicker(Color initial, const std::string& prompt) override;
  bool ShowPageSetupDialog(PrinterSetup& setup) override;
  std::unique_ptr<PrinterGraphics> ShowPrintDialog(const PrinterSetup& setup) override;
  void Beep() override { ++beeps_; }
  // A clipboard of its own, empty at first.
  bool ClipboardHasPicture() override { return clipboard_ != nullptr; }
  std::shared_ptr<Picture> ClipboardPicture() override;
  void SetClipboardPicture(const Picture& picture) override;

 private:
  // A scripted message box answer that closes the box without a button.
  static constexpr int kDismissal = -1;

  std::deque<int> messageAnswers_;
  std::deque<std::shared_ptr<FolderItem>> fileAnswers_;
  std::deque<std::optional<Color>> colorAnswers_;
  std::deque<std::optional<ExportChoice>> exportAnswers_;
  std::deque<std::optional<std::string>> pageSetupAnswers_;
  std::deque<std::optional<std::string>> printAnswers_;
  std::vector<std::string> exportDialogs_;
  std::vector<PrinterSetup> pageSetupDialogs_;
  std::vector<PrinterSetup> printDialogs_;
  std::vector<MessageBoxCall> messageBoxes_;
  std::vector<FileDialog> fileDialogs_;
  std::vector<std::pair<std::string, Color>> colorPickers_;
  int beeps_ = 0;
  int unanswered_ = 0;
  std::shared_ptr<Picture> clipboard_;
};

}  // namespace tessel
