/*
 * Answers each modal call from a queue of scripted answers for its kind, logs every request, and
 * counts in unanswered_ each call that found its queue empty. Message boxes read queued kDismissal
 * entries: against a box that cannot be dismissed, each is refused, counted and skipped. An empty
 * queue falls back to a cancel: CautiousAnswer for boxes, nothing for dialogs. The clipboard holds
 * its own pixel copy, so a picture changed after being put there does not change what is read
 * back.
 */
#include "platform/answers/scripted_responder.h"

#include <algorithm>

#include "platform/answers/modal.h"
#include "platform/pictures/picture.h"
#include "platform/printing/printer_graphics.h"

namespace tessel {
namespace {

// What a box nobody answers gives: what closing it answers; for a box that cannot
// be closed without a button, No or Abort.
int CautiousAnswer(const MessageBoxRequest& request) {
  // For example, a Yes/No/Cancel box with dismissal Cancel answers 2 when unscripted.
  if (request.dismissal != kMsgBoxNotDismissible) return request.dismissal;
  switch (request.buttons) {
    case kMsgBoxYesNo:
      return kMsgBoxResultNo;
    case kMsgBoxAbortRetryIgnore:
      return kMsgBoxResultAbort;
    default:
      return kMsgBoxResultCancel;
  }
}

// A copy of the picture's pixels, without its mask.
std::shared_ptr<Picture> CopyPixels(const Picture& source) {
  auto copy = Picture::New(source.Width(), source.Height());
  // If Picture::New gives nothing, the result is empty rather than a partial picture.
  if (!copy) return nullptr;
  // Only scan-line pixels are copied, so the mask is left behind.
  for (int y = 0; y < source.Height(); ++y) std::copy_n(source.ConstScanLine(y), source.Width(), copy->ScanLine(y));
  return copy;
}

template <class T>
std::optional<T> Next(std::deque<T>& answers) {
  // An exhausted queue gives an empty outer optional, which is told apart from a scripted cancel
  // (an empty inner optional) for the dialog queues.
  if (answers.empty()) return std::nullopt;
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

int ScriptedResponder::ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxCall call{request};
  auto scripted = Next(messageAnswers_);
  // Each kDismissal pressed against an undismissable box is refused and the next entry is read,
  // which may run the queue out.
  for (; scripted == kDismissal && request.dismissal == kMsgBoxNotDismissible; scripted = Next(messageAnswers_))
    ++call.refusedDismissals;
  call.dismissed = scripted == kDismissal;
  // Counted here, after the loop, so a box that ran the queue out while skipping refused
  // dismissals also counts.
  if (!scripted) ++unanswered_;
  // A dismissed box answers its own dismissal: an OK/Cancel box with dismissal 2 and a scripted
  // kDismissal answers 2.
  call.answer = call.dismissed ? request.dismissal : scripted.value_or(CautiousAnswer(request));
  messageBoxes_.push_back(call);
  return call.answer;
}

std::shared_ptr<FolderItem> ScriptedResponder::ShowFileDialog(const FileDialog& dialog) {
  fileDialogs_.push_back(dialog);
  auto scripted = Next(fileAnswers_);
  if (!scripted) ++unanswered_;
  return scripted.value_or(nullptr);
}

std::optional<ExportChoice> ScriptedResponder::ShowExportDialog(const std::string& suggestedName) {
  exportDialogs_.push_back(suggestedName);
  auto scripted = Next(exportAnswers_);
  if (!scripted) ++unanswered_;
  // A scripted cancel and an exhausted queue both give nothing; only unanswered_ tells them apart.
  return scripted.value_or(std::nullopt);
}

std::optional<Color> ScriptedResponder::ShowColorPicker(Color initial, const std::string& prompt) {
  colorPickers_.emplace_back(prompt, initial);
  auto scripted = Next(colorAnswers_);
  if (!scripted) ++unanswered_;
  return scripted.value_or(std::nullopt);
}

bool ScriptedResponder::ShowPageSetupDialog(PrinterSetup& setup) {
  pageSetupDialogs_.push_back(setup);
  auto scripted = Next(pageSetupAnswers_);
  if (!scripted) ++unanswered_;
  const std::optional<std::string> answer = scripted.value_or(std::nullopt);
  if (!answer) return false;
  // A string that is no setup leaves the setup as shown, as a confirmed dialog
  // without changes would.
  if (!answer->empty()) setup.SetSetupString(*answer);
  // An empty string confirms the dialog without changing the setup.
  return true;
}

std::unique_ptr<PrinterGraphics> ScriptedResponder::ShowPrintDialog(const PrinterSetup& setup) {
  printDialogs_.push_back(setup);
  auto scripted = Next(printAnswers_);
  if (!scripted) ++unanswered_;
  const std::optional<std::string> path = scripted.value_or(std::nullopt);
  // A scripted path prints into a PDF file at that path; a scripted nothing, or none queued,
  // cancels the dialog.
  return path ? PrinterGraphics::ToPdfFile(setup, *path) : nullptr;
}

std::shared_ptr<Picture> ScriptedResponder::ClipboardPicture() {
  return clipboard_ ? CopyPixels(*clipboard_) : nullptr;
}

void ScriptedResponder::SetClipboardPicture(const Picture& picture) { clipboard_ = CopyPixels(picture); }

}  // namespace tessel
