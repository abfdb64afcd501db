// The desktop responder's dialogs, driven as a person would: a timer finds the
// modal dialog once it shows, checks its words and presses a button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/answers/modal.h"
#include "platform/answers/qt_responder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/printing/printer_graphics.h"
#include "platform/printing/printer_setup.h"
#include "support/temp_folder.h"
#include "support/user_input.h"

namespace tessel {
namespace {

// Runs act on the modal dialog of type T as soon as it is shown.
template <class T, class Act>
void WhenShown(Act act) {
  testing::OnceAModalShows([act](QWidget* shown) {
    if (auto* dialog = qobject_cast<T*>(shown)) act(dialog);
  });
}

TEST(QtResponder, MessageBoxShowsItsWordsAndMapsTheButtons) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  QString text, title;
  QList<QMessageBox::StandardButton> buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    for (auto* b : box->buttons()) buttons << box->standardButton(b);
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(MsgBox("There is no undo. Go on?", kMsgBoxOKCancel + kMsgBoxStopIcon, "Erase"), kMsgBoxResultCancel);
  EXPECT_EQ(text, "There is no undo. Go on?");
  EXPECT_EQ(title, "Erase");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons.size(), 2);
  EXPECT_TRUE(buttons.contains(QMessageBox::Ok));
  EXPECT_TRUE(buttons.contains(QMessageBox::Cancel));

  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
  EXPECT_EQ(MsgBox("Save?", kMsgBoxYesNo), kMsgBoxResultYes);
}

// A box's words show as typed, though they hold what looks like markup (a folder's
// path may): as rich text "<b>x</b>" would show as a bold "x".
TEST(QtResponder, AMessageBoxShowsItsWordsAsTyped) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  const QString typed = "The pictures were saved in the folder \"/tmp/<b>x</b>\".";
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      shown = label->text();
      format = label->textFormat();
    }
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MsgBox(typed.toStdString()), kMsgBoxResultOK);
  EXPECT_EQ(shown, typed);
  EXPECT_EQ(format, Qt::PlainText);
}

// Escape and the title bar's close answer what the caller said closing the box
// without a button means, whatever the buttons; Qt's own guess for a Yes/No box
// would be No.
TEST(QtResponder, AMessageBoxClosedWithoutAButtonAnswersItsDismissal) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  struct Case {
    int code, dismissal;
    bool byEscape;
    int answer;
  };
  for (const Case c :
       {Case{kMsgBoxOKCancel, -1, true, kMsgBoxResultCancel}, Case{kMsgBoxOKCancel, -1, false, kMsgBoxResultCancel},
        Case{kMsgBoxOK, -1, false, kMsgBoxResultOK},
        Case{kMsgBoxYesNo + kMsgBoxStopIcon, kMsgBoxResultYes, true, kMsgBoxResultYes},
        Case{kMsgBoxYesNo + kMsgBoxStopIcon, kMsgBoxResultYes, false, kMsgBoxResultYes},
        Case{kMsgBoxYesNo, kMsgBoxResultCancel, true, kMsgBoxResultCancel},
        Case{kMsgBoxYesNo, kMsgBoxResultCancel, false, kMsgBoxResultCancel}}) {
    WhenShown<QMessageBox>([byEscape = c.byEscape](QMessageBox* box) {
      if (byEscape)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->close();  // as the window manager's close does
    });
    const int answer = c.dismissal < 0 ? MsgBox("Go on?", c.code) : MsgBox("Go on?", c.code, {}, c.dismissal);
    EXPECT_EQ(answer, c.answer) << c.code << " " << c.dismissal << " " << c.byEscape;
  }
}

// A Yes/No box whose caller names no safe answer stays through Escape and a close,
// offers no close button, and waits for Yes or No.
TEST(QtResponder, AYesNoBoxWithoutASafeAnswerCannotBeDismissed) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  bool stayed = false, closeButton = true;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
    QTest::keyClick(box, Qt::Key_Escape);
    box->close();
    stayed = box->isVisible();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MsgBox("Replace it?", kMsgBoxYesNo), kMsgBoxResultNo);
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(closeButton);
}

TEST(QtResponder, FileDialogShowsItsWordsAndGivesTheChosenFile) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  testing::TempFolder dir;
  QString title, accept, prompt, directory;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    accept = dialog->labelText(QFileDialog::Accept);
    prompt = dialog->labelText(QFileDialog::FileName);
    directory = dialog->directory().absolutePath();
    dialog->selectFile(QString::fromStdString(dir / "new.tsf"));
    static_cast<QDialog*>(dialog)->accept();  // public through QDialog
  });
  SaveAsDialog save;
  save.Title = "Save Picture";
  save.PromptText = "Enter a filename";
  save.SuggestedFileName = "Untitled";
  save.ActionButtonCaption = "Save";
  save.InitialDirectory = std::make_shared<FolderItem>(dir.Path().string());
  auto chosen = save.ShowModal();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->AbsolutePath(), dir / "new.tsf");
  EXPECT_EQ(title, "Save Picture");
  EXPECT_EQ(accept, "Save");
  EXPECT_EQ(prompt, "Enter a filename");
  EXPECT_EQ(directory.toStdString(), dir.Path().string());

  WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(SelectFolder());
}

TEST(QtResponder, ExportDialogWritesTheChosenFormat) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  testing::TempFolder dir;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialog->selectNameFilter("JPEG image (*.jpg *.jpeg)");
    emit dialog->filterSelected("JPEG image (*.jpg *.jpeg)");
    dialog->selectFile(QString::fromStdString(dir / "export"));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_TRUE(ExportPicture(*Picture::New(8, 6), "Untitled"));
  EXPECT_EQ(dir.ReadFile("export.jpg").substr(0, 3), "\xFF\xD8\xFF");  // a JPEG, named after its format
}

// A typed extension that names an offered format chooses it; any other name gets the
// chosen type and its extension.
TEST(QtResponder, ExportTypedExtensionChoosesTheFormat) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  const struct {
    const char* filter;
    const char* typed;
    const char* written;
    std::string magic;
  } cases[] = {
      {"PNG image (*.png)", "x.jpg", "x.jpg", "\xFF\xD8\xFF"},
      {"PNG image (*.png)", "y.JPEG", "y.JPEG", "\xFF\xD8\xFF"},
      {"JPEG image (*.jpg *.jpeg)", "z.png", "z.png", "\x89PNG"},
      {"JPEG image (*.jpg *.jpeg)", "w.bmp", "w.bmp", "BM"},
      {"PNG image (*.png)", "v.foo", "v.foo.png", "\x89PNG"},
      {"BMP image (*.bmp)", "u", "u.bmp", "BM"},
  };
  for (const auto& c : cases) {
    testing::TempFolder dir;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
      dialog->selectNameFilter(c.filter);
      emit dialog->filterSelected(c.filter);
      dialog->selectFile(QString::fromStdString(dir / c.typed));
      static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_TRUE(ExportPicture(*Picture::New(8, 6), "Untitled")) << c.typed;
    EXPECT_EQ(dir.ReadFile(c.written).substr(0, c.magic.size()), c.magic) << c.filter << " " << c.typed;
  }
}

// To save, the dialog asks about replacing the file that will be written, which a
// name typed without an extension does not name as typed; a file of the typed name
// alone is not asked about. Answered No, the dialog stays open for another name.
TEST(QtResponder, SaveDialogsAskAboutReplacingTheFileWritten) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  constexpr const char* kPng = "PNG image (*.png)";
  const struct {
    const char* name;
    const char* existing;
    const char* typed;
    const char* exportFilter;  // an export of that type, else a document saved
    const char* written;       // empty when nothing is asked
    bool asked;
  } cases[] = {
      {"a document named without its extension", "old.tsf", "old", nullptr, "old.tsf", true},
      {"a document named with it", "old.tsf", "old.tsf", nullptr, "old.tsf", true},
      {"a file of the typed name, not the document's", "old", "old", nullptr, "old.tsf", false},
      {"an export named without an offered extension", "x.foo.png", "x.foo", kPng, "x.foo.png", true},
      {"an export named without its type's extension", "y.png", "y", kPng, "y.png", true},
      {"a file of the typed name, not the export's", "z.foo", "z.foo", kPng, "z.foo.png", false},
  };
  for (const auto& c : cases) {
    for (const bool replace : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (replace ? ", replaced" : ", not replaced"));
      testing::TempFolder dir;
      dir.WriteFile(c.existing, "kept");
      std::string question;
      WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        if (c.exportFilter) {
          dialog->selectNameFilter(c.exportFilter);
          emit dialog->filterSelected(c.exportFilter);
        }
        dialog->selectFile(QString::fromStdString(dir / c.typed));
        WhenShown<QMessageBox>([&](QMessageBox* box) {
          question = box->text().toStdString();
          box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        static_cast<QDialog*>(dialog)->accept();
        // Not replaced: the user could type another name, and cancels instead.
        if (dialog->isVisible()) dialog->reject();
      });
      std::string chosen;
      if (c.exportFilter) {
        const SaveOutcome outcome = ExportPicture(*Picture::New(8, 6), "Untitled");
        if (outcome.chosen) chosen = dir / c.written;
        EXPECT_EQ(outcome.written, outcome.chosen);
      } else {
        SaveAsDialog save;
        save.TypeExtension = "tsf";
        if (const auto file = save.ShowModal()) chosen = file->AbsolutePath();
      }
      EXPECT_EQ(question.empty(), !c.asked) << question;
      if (c.asked) {
        EXPECT_NE(question.find(std::filesystem::path(c.written).filename().string()), std::string::npos);
      }
      const bool goesOn = !c.asked || replace;
      EXPECT_EQ(chosen, goesOn ? dir / c.written : "");
      if (c.exportFilter && goesOn) {
        EXPECT_EQ(dir.ReadFile(c.written).substr(0, 4), "\x89PNG");
      }
      if (!goesOn || !c.exportFilter) {
        EXPECT_EQ(dir.ReadFile(c.existing), "kept");
      }
    }
  }
}

TEST(QtResponder, ColourPickerGivesTheConfirmedColour) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  QString title;
  WhenShown<QColorDialog>([&](QColorDialog* dialog) {
    title = dialog->windowTitle();
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
  });
  Color colour(255, 0, 0);
  EXPECT_TRUE(SelectColor(colour, "Please, select a flat color..."));
  EXPECT_EQ(colour, Color(10, 20, 30));
  EXPECT_EQ(title, "Please, select a flat color...");

  WhenShown<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(SelectColor(colour, "Again"));
  EXPECT_EQ(colour, Color(10, 20, 30));
}

TEST(QtResponder, ClipboardCarriesAPicture) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  auto picture = Picture::New(8, 6);
  picture->SetPixel(7, 5, Color(200, 100, 50));
  Clipboard clipboard;
  clipboard.SetPicture(*picture);
  ASSERT_TRUE(clipboard.PictureAvailable());
  auto pasted = clipboard.Picture();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->Width(), 8);
  EXPECT_EQ(pasted->Height(), 6);
  EXPECT_EQ(pasted->Pixel(7, 5), Color(200, 100, 50));
  EXPECT_EQ(pasted->Pixel(0, 0), Color(255, 255, 255));
}

TEST(QtResponder, PageSetupAndPrintDialogs) {
  auto responder = std::make_shared<QtResponder>();
  ResponderScope use(responder);
  PrinterSetup setup;
  ASSERT_TRUE(
      setup.SetSetupString("TesselPageSetup 1;paper=A4;customPaper=0;orientation=portrait;"
                           "resolution=72,72;scale=1,1;paperRect=-18,-18,824,577;pageRect=0,0,783,559"));
  const PrinterSetup before = setup;
  WhenShown<QPageSetupDialog>([](QPageSetupDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(setup.PageSetupDialog());
  EXPECT_EQ(setup, before);
  // Confirmed without changes: the same sheet and page come back.
  WhenShown<QPageSetupDialog>([](QPageSetupDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
  EXPECT_TRUE(setup.PageSetupDialog());
  EXPECT_EQ(setup.PaperName, "A4");
  EXPECT_FALSE(setup.Landscape);
  EXPECT_NEAR(setup.PaperRect.Width(), 595, 0.01);
  EXPECT_NEAR(setup.PageRect.Height(), 783, 0.01);

  WhenShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(OpenPrinterDialog(setup), nullptr);
}

}  // namespace
}  // namespace tessel
