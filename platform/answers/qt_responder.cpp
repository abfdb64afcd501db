#include "platform/answers/qt_responder.h"

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

#include "platform/answers/modal.h"
#include "platform/files/export_format.h"
#include "platform/files/folder_item.h"
#include "platform/files/typed_file_name.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/printer_graphics_impl.h"
#include "platform/internal/printer_qt.h"
#include "platform/internal/program_loops.h"
#include "platform/internal/qt_bridge.h"
#include "platform/internal/window_impl.h"
#include "platform/pictures/picture.h"
#include "platform/printing/printer_graphics.h"
#include "platform/windows/window.h"

namespace tessel {
namespace {

QString ToQ(const std::string& s) { return QString::fromStdString(s); }

// Runs a box or dialog's own loop on the program's behalf.
int ExecForTheProgram(QDialog& dialog) { return LoopForTheProgram().Run(dialog); }

QList<QMessageBox::StandardButton> ButtonsFor(int set) {
  using B = QMessageBox;
  switch (set) {
    case kMsgBoxOKCancel:
      return {B::Ok, B::Cancel};
    case kMsgBoxAbortRetryIgnore:
      return {B::Abort, B::Retry, B::Ignore};
    case kMsgBoxYesNoCancel:
      return {B::Yes, B::No, B::Cancel};
    case kMsgBoxYesNo:
      return {B::Yes, B::No};
    case kMsgBoxRetryCancel:
      return {B::Retry, B::Cancel};
    default:
      return {B::Ok};
  }
}

int ResultOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return kMsgBoxResultOK;
    case QMessageBox::Cancel:
      return kMsgBoxResultCancel;
    case QMessageBox::Abort:
      return kMsgBoxResultAbort;
    case QMessageBox::Retry:
      return kMsgBoxResultRetry;
    case QMessageBox::Ignore:
      return kMsgBoxResultIgnore;
    case QMessageBox::Yes:
      return kMsgBoxResultYes;
    case QMessageBox::No:
      return kMsgBoxResultNo;
    default:
      return kMsgBoxResultCancel;
  }
}

// A message box closed without a button (Escape, the title bar's close) answers
// what its caller said such a close means, never the button Qt would guess from the
// set (No on a Yes/No box); a box that cannot be dismissed ignores both and has no
// close button.
class AnswerBox : public QMessageBox {
 public:
  AnswerBox(QWidget* parent, int dismissal) : QMessageBox(parent), dismissal_(dismissal) {
    if (dismissal_ == kMsgBoxNotDismissible) setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }

  // The pressed button's result, else the dismissal's.
  int Answer() {
    if (QAbstractButton* pressed = clickedButton()) return ResultOf(standardButton(pressed));
    // Closed from outside (the loop ended) when it could not be dismissed.
    return dismissal_ != kMsgBoxNotDismissible ? dismissal_ : kMsgBoxResultCancel;
  }

  void reject() override {
    if (dismissal_ != kMsgBoxNotDismissible) QMessageBox::reject();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  // QDialog's close asks reject, which decides; QMessageBox's own would take its
  // guessed escape button.
  void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }

 private:
  int dismissal_;
};

// A file dialog that, to save, asks about replacing the file that will be written:
// the file `named` makes of the typed path (a name typed without an extension gets
// the type's), not the name as typed. Opening and choosing a folder are as Qt has
// them.
class NamingFileDialog : public QFileDialog {
 public:
  explicit NamingFileDialog(QWidget* parent) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog);
    // Asked here about the file written instead.
    setOption(QFileDialog::DontConfirmOverwrite);
  }

  // The file a typed path stands for; as typed when not set.
  std::function<std::string(const std::string& typed)> named;

  // The file chosen, once accepted: named for a save.
  std::string Chosen() const {
    const std::string typed = selectedFiles().constFirst().toStdString();
    return acceptMode() == QFileDialog::AcceptSave && named ? named(typed) : typed;
  }

  void accept() override {
    const QStringList typed = selectedFiles();
    // A typed folder is opened by the dialog itself.
    if (acceptMode() == QFileDialog::AcceptSave && !typed.isEmpty() && !QFileInfo(typed.constFirst()).isDir()) {
      const QFileInfo written(ToQ(Chosen()));
      if (written.exists() && !ReplaceConfirmed(written.fileName())) return;
    }
    QFileDialog::accept();
  }

 private:
  bool ReplaceConfirmed(const QString& name) {
    QMessageBox question(QMessageBox::Warning, windowTitle(),
                         QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(name),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::No);
    return ExecForTheProgram(question) == QMessageBox::Yes;
  }
};

QMessageBox::Icon IconFor(int icon) {
  switch (icon) {
    case kMsgBoxStopIcon:
      return QMessageBox::Critical;
    case kMsgBoxQuestionIcon:
      return QMessageBox::Question;
    case kMsgBoxCautionIcon:
      return QMessageBox::Warning;
    case kMsgBoxNoteIcon:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtResponder::ShowMessageBox(const MessageBoxRequest& request) {
  AnswerBox box(BoxOwner(), request.dismissal);
  box.setWindowTitle(ToQ(request.title));
  // As typed: a name or a path may hold what Qt would take for markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQ(request.text));
  box.setIcon(IconFor(request.icon));
  const QList<QMessageBox::StandardButton> buttons = ButtonsFor(request.buttons);
  for (auto button : buttons) box.addButton(button);
  box.setDefaultButton(buttons.front());
  ExecForTheProgram(box);
  return box.Answer();
}

std::shared_ptr<FolderItem> QtResponder::ShowFileDialog(const FileDialog& request) {
  NamingFileDialog dialog(request.Parent ? request.Parent->Impl().Widget() : BoxOwner());
  dialog.named = [extension = request.TypeExtension](const std::string& typed) {
    return NamedForType(typed, extension);
  };
  dialog.setWindowTitle(ToQ(request.Title));
  switch (request.Kind) {
    case FileDialogKind::Open:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogKind::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      break;
    case FileDialogKind::SelectFolder:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (!request.PromptText.empty()) dialog.setLabelText(QFileDialog::FileName, ToQ(request.PromptText));
  if (!request.ActionButtonCaption.empty()) dialog.setLabelText(QFileDialog::Accept, ToQ(request.ActionButtonCaption));
  if (request.InitialDirectory) dialog.setDirectory(ToQ(request.InitialDirectory->AbsolutePath()));
  if (!request.SuggestedFileName.empty()) dialog.selectFile(ToQ(request.SuggestedFileName));
  if (ExecForTheProgram(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
  return std::make_shared<FolderItem>(dialog.Chosen());
}

std::optional<ExportChoice> QtResponder::ShowExportDialog(const std::string& suggestedName) {
  const std::vector<ExportFormat> offered = OfferedExportFormats();
  if (offered.empty()) return std::nullopt;
  QStringList filters;
  for (const ExportFormat& f : offered) filters << ToQ(std::string(f.filter));
  const auto chosenFormat = [&](const QString& filter) -> const ExportFormat& {
    for (const ExportFormat& f : offered)
      if (filter == ToQ(std::string(f.filter))) return f;
    return offered.front();
  };

  NamingFileDialog dialog(BoxOwner());
  dialog.setWindowTitle(QStringLiteral("Export Picture"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // The dialog asks about the file that will really be written: a typed name with
  // the chosen type's extension added, unless it names an offered format.
  const auto target = [&](const std::string& typed) {
    return ChooseExportTarget(typed, chosenFormat(dialog.selectedNameFilter()), offered);
  };
  dialog.named = [&](const std::string& typed) { return target(typed).path; };
  if (!suggestedName.empty()) dialog.selectFile(ToQ(suggestedName));
  if (ExecForTheProgram(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const ExportTarget chosen = target(dialog.selectedFiles().constFirst().toStdString());
  return ExportChoice{std::make_shared<FolderItem>(chosen.path), std::string(chosen.format)};
}

std::optional<Color> QtResponder::ShowColorPicker(Color initial, const std::string& prompt) {
  QColorDialog dialog(ToQColor(initial), BoxOwner());
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setWindowTitle(ToQ(prompt));
  if (ExecForTheProgram(dialog) != QDialog::Accepted) return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

bool QtResponder::ShowPageSetupDialog(PrinterSetup& setup) {
  QPrinter printer(QPrinter::HighResolution);
  ApplySetup(setup, printer);
  QPageSetupDialog dialog(&printer, BoxOwner());
  if (ExecForTheProgram(dialog) != QDialog::Accepted) return false;
  ReadPageLayout(printer, setup);
  return true;
}

std::unique_ptr<PrinterGraphics> QtResponder::ShowPrintDialog(const PrinterSetup& setup) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  ApplySetup(setup, *printer);
  QPrintDialog dialog(printer.get(), BoxOwner());
  dialog.setOption(QAbstractPrintDialog::PrintToFile);
  if (ExecForTheProgram(dialog) != QDialog::Accepted) return nullptr;
  return StartPage(std::move(printer), setup);
}

void QtResponder::Beep() { QApplication::beep(); }

bool QtResponder::ClipboardHasPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

std::shared_ptr<Picture> QtResponder::ClipboardPicture() {
  const QImage image = QGuiApplication::clipboard()->image();
  if (image.isNull() || !Picture::SizeAllowed(image.width(), image.height())) return nullptr;
  return PictureFromImage(image);
}

void QtResponder::SetClipboardPicture(const Picture& picture) {
  QGuiApplication::clipboard()->setImage(WrapForReading(picture).copy());
}

}  // namespace tessel
