/*
 * Tests the open, save and export functions of Files against a scripted responder that answers
 * file, export and message dialogs instead of a user. Each test installs the fixture's application
 * values, works in a temporary folder and queues dialog answers before the call that asks them. It
 * then checks the returned documents, the dialogs the responder recorded and the bytes on disk.
 * The responder keeps every dialog it was asked, so counts and indexes into FileDialogs() follow
 * the order of calls within a test.
 */
#include "document/files/files_open_save.h"

#include <gtest/gtest.h>

#include "document/application_values.h"
#include "document/files/document_file.h"
#include "platform/answers/modal.h"
#include "platform/answers/scripted_responder.h"
#include "platform/windows/window.h"
#include "support/picture_checks.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using namespace tessel::testing;

class FilesOpenSave : public ::testing::Test {
 protected:
  // The fixture's app is the application values for the whole test, and the destructor clears them
  // so nothing reaches app once the fixture is gone.
  FilesOpenSave() { SetApplicationValues(&app); }
  ~FilesOpenSave() override { SetApplicationValues(nullptr); }

  // The file need not exist; tests also use this for names they expect to be missing.
  std::shared_ptr<FolderItem> Item(const std::string& name) const {
    return std::make_shared<FolderItem>(folder / name);
  }

  // A 3 x 2 document "kept", red with a blue pixel.
  static std::shared_ptr<TesselPicture> Document() {
    auto doc = std::make_shared<TesselPicture>(3, 2, 96, "kept");
    Paint(*doc->GetCanvas(), 0, 0, 3, 2, kRed);
    Paint(*doc->GetCanvas(), 1, 1, 1, 1, kBlue);
    return doc;
  }

  // Writes doc into the folder as name through Save As.
  void SaveAs(TesselPicture& doc, const std::string& name) {
    // The answer must be queued first because SaveAsPicture asks the file dialog before writing.
    script->AnswerFileDialog(Item(name));
    ASSERT_TRUE(Files::SaveAsPicture(doc));
  }

  // Tests set only the fields they need, such as canvasWindow, mainDirectory or
  // openPictureDirectory, and read savePictureDirectory after a save.
  struct : ApplicationValues {
  } app;
  TempFolder folder;
  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  // Declared after script, so script is built before the scope takes it as the responder.
  ResponderScope scope{script};
};

TEST_F(FilesOpenSave, OpensAnImageADocumentAndNothingElse) {
  auto image = Solid(4, 3, kGreen);
  ASSERT_TRUE(Item("photo.png")->SaveAsPicture(*image));
  auto fromImage = Files::OpenTesselPictureFromFolderItem(Item("photo.png"));
  ASSERT_TRUE(fromImage);
  EXPECT_EQ(fromImage->getname(), "Untitled");
  EXPECT_EQ(fromImage->getresolution(), 72);
  EXPECT_EQ(fromImage->getnumoflayers(), 0);
  // An opened image has no path, so Save goes through Save As.
  EXPECT_FALSE(fromImage->getpath());
  EXPECT_TRUE(SamePixels(*fromImage->GetCanvas(), *image));

  auto doc = Document();
  SaveAs(*doc, "drawing.tsf");
  auto fromDocument = Files::OpenTesselPictureFromFolderItem(Item("drawing.tsf"));
  ASSERT_TRUE(fromDocument);
  EXPECT_EQ(fromDocument->getname(), "kept");  // the name stored in the file
  EXPECT_EQ(fromDocument->getresolution(), 96);
  // This function gives no path even to a document; OpenPicture below is where a document gets
  // one.
  EXPECT_FALSE(fromDocument->getpath());
  EXPECT_TRUE(SamePixels(*fromDocument->GetCanvas(), *doc->GetCanvas()));

  // The marker appears only in mid-text, so the file must still be refused as a document.
  folder.WriteFile("notes.txt", "tessel5file is not at the start of this text\n");
  EXPECT_FALSE(Files::OpenTesselPictureFromFolderItem(Item("notes.txt")));
  EXPECT_FALSE(Files::OpenTesselPictureFromFolderItem(Item("missing.tsf")));
  EXPECT_FALSE(Files::OpenTesselPictureFromFolderItem(nullptr));
  // None of these failures shows a message box.
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(FilesOpenSave, OpenAsksWithinTheDocumentWindowAndGivesOnlyDocumentsAPath) {
  auto window = std::make_shared<Window>();
  app.canvasWindow = [window] { return window; };
  app.mainDirectory = std::make_shared<FolderItem>(folder.Path().string());
  ASSERT_TRUE(Item("photo.png")->SaveAsPicture(*Solid(2, 2, kRed)));
  auto doc = Document();
  SaveAs(*doc, "drawing.tsf");

  script->AnswerFileDialog(Item("photo.png"));
  auto image = Files::OpenPicture();
  ASSERT_TRUE(image);
  // A picture opened through the dialog is named after its file, here the stem of photo.png.
  EXPECT_EQ(image->getname(), "photo");
  EXPECT_FALSE(image->getpath());  // Save must not put a document over the image

  script->AnswerFileDialog(Item("drawing.tsf"));
  auto opened = Files::OpenPicture();
  ASSERT_TRUE(opened);
  // The name comes from the file name, not the "kept" stored inside, which differs from opening by
  // folder item.
  EXPECT_EQ(opened->getname(), "drawing");
  ASSERT_TRUE(opened->getpath());
  EXPECT_EQ(opened->getpath()->AbsolutePath(), folder / "drawing.tsf");

  script->AnswerFileDialog(nullptr);
  EXPECT_FALSE(Files::OpenPicture());

  const auto& asked = script->FileDialogs();
  ASSERT_EQ(asked.size(), 4u);  // Save As, then the three Opens
  // Index 1 is the first Open, because index 0 is the helper's Save As.
  const FileDialog& open = asked[1];
  EXPECT_EQ(open.Kind, FileDialogKind::Open);
  EXPECT_EQ(open.Title, "Open Picture");
  EXPECT_EQ(open.PromptText, "Open a picture file");
  EXPECT_EQ(open.SuggestedFileName, "Untitled");
  EXPECT_EQ(open.ActionButtonCaption, "Open");
  // The dialog's parent is whatever canvasWindow returns.
  EXPECT_EQ(open.Parent, window);
  // With no open folder set, the dialog starts in mainDirectory.
  EXPECT_EQ(open.InitialDirectory, app.mainDirectory);
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(FilesOpenSave, OpenStartsInTheOpenFolderWhenThereIsOne) {
  app.mainDirectory = std::make_shared<FolderItem>("/");
  // openPictureDirectory is preferred over mainDirectory, and without canvasWindow the dialog has
  // no parent.
  app.openPictureDirectory = std::make_shared<FolderItem>(folder.Path().string());
  script->AnswerFileDialog(nullptr);
  EXPECT_FALSE(Files::OpenPicture());
  EXPECT_EQ(script->FileDialogs().at(0).InitialDirectory, app.openPictureDirectory);
  EXPECT_FALSE(script->FileDialogs().at(0).Parent);
}

TEST_F(FilesOpenSave, SaveAsNamesTheDocumentAfterItsFileAndRemembersTheFolder) {
  auto doc = Document();
  doc->setmodified(true);
  SaveAs(*doc, "first.tsf");
  // Save As renames the document after the chosen file's stem and clears the modified mark.
  EXPECT_EQ(doc->getname(), "first");
  ASSERT_TRUE(doc->getpath());
  EXPECT_EQ(doc->getpath()->AbsolutePath(), folder / "first.tsf");
  EXPECT_FALSE(doc->getmodified());
  ASSERT_TRUE(app.savePictureDirectory);
  // The chosen file's folder is remembered with a trailing slash.
  EXPECT_EQ(app.savePictureDirectory->AbsolutePath(), folder.Path().string() + "/");

  const FileDialog& save = script->FileDialogs().at(0);
  EXPECT_EQ(save.Kind, FileDialogKind::Save);
  EXPECT_EQ(save.Title, "Save Picture");
  EXPECT_EQ(save.PromptText, "Enter a filename");
  EXPECT_EQ(save.SuggestedFileName, "kept");
  EXPECT_EQ(save.ActionButtonCaption, "Save");
  // With no save folder and no path, the first Save As names no starting folder.
  EXPECT_FALSE(save.InitialDirectory);

  script->AnswerFileDialog(nullptr);  // cancel: nothing changes
  doc->setmodified(true);
  EXPECT_FALSE(Files::SaveAsPicture(*doc));
  EXPECT_EQ(doc->getname(), "first");
  EXPECT_TRUE(doc->getmodified());
  // The next Save As starts in the folder that was remembered.
  EXPECT_EQ(script->FileDialogs().at(1).InitialDirectory, app.savePictureDirectory);
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// A name typed without an extension is saved with the document's, so the file is
// known as a document by it; a name with an extension of its own is kept as typed.
// Save without a path asks as Save As does.
TEST_F(FilesOpenSave, ANameTypedWithoutAnExtensionGetsTheDocuments) {
  // Each case gives the typed name, the file expected on disk and the document name; for example
  // "ends in a dot." becomes "ends in a dot.tsf" named "ends in a dot", while ".hidden" gets
  // ".tsf" added because a leading dot is not read as an extension.
  const struct {
    const char* typed;
    const char* written;
    const char* name;
  } cases[] = {
      {"drawing", "drawing.tsf", "drawing"},
      {"drawing.tsf", "drawing.tsf", "drawing"},
      {"DRAWING.TSF", "DRAWING.TSF", "DRAWING"},
      {"drawing.png", "drawing.png", "drawing"},
      {"holiday.2024", "holiday.2024", "holiday"},
      {"two words", "two words.tsf", "two words"},
      {"ends in a dot.", "ends in a dot.tsf", "ends in a dot"},
      {".hidden", ".hidden.tsf", ".hidden"},
  };
  // Every case runs through both Save and Save As; the new document has no path, so Save asks the
  // same dialog.
  for (const bool save : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(save ? "Save " : "Save As ") + c.typed);
      // A fresh folder per case keeps files left by earlier cases from matching.
      TempFolder into;
      auto doc = Document();
      script->AnswerFileDialog(std::make_shared<FolderItem>(into / c.typed));
      ASSERT_TRUE(save ? Files::SavePicture(*doc) : Files::SaveAsPicture(*doc));
      EXPECT_EQ(script->FileDialogs().back().TypeExtension, "tsf");
      ASSERT_TRUE(doc->getpath());
      EXPECT_EQ(doc->getpath()->AbsolutePath(), into / c.written);
      EXPECT_EQ(doc->getname(), c.name);
      // When an extension is added, nothing may exist under the typed name.
      EXPECT_FALSE(FolderItem(into / c.typed).Exists() && std::string(c.typed) != c.written) << "written as typed";
      const auto back = Files::OpenTesselPictureFromFolderItem(std::make_shared<FolderItem>(into / c.written));
      ASSERT_TRUE(back) << "no document written as " << c.written;
      // Pixel (1, 1) is the blue one painted by Document().
      EXPECT_EQ(back->GetCanvas()->Pixel(1, 1), kBlue);
    }
  }
}

TEST_F(FilesOpenSave, SaveAsStartsInTheDocumentsFolderWithoutASaveFolder) {
  auto doc = Document();
  // With a path but no remembered save folder, Save As starts in the path's folder.
  doc->setpath(Item("old.tsf"));
  script->AnswerFileDialog(nullptr);
  Files::SaveAsPicture(*doc);
  ASSERT_TRUE(script->FileDialogs().at(0).InitialDirectory);
  EXPECT_EQ(script->FileDialogs().at(0).InitialDirectory->AbsolutePath(), folder.Path().string() + "/");
}

TEST_F(FilesOpenSave, SaveReplacesTheFileWithoutADialogAndKeepsTheModifiedMark) {
  auto doc = Document();
  SaveAs(*doc, "pic.tsf");
  Paint(*doc->GetCanvas(), 0, 0, 1, 1, kBlack);
  doc->setmodified(true);
  EXPECT_TRUE(Files::SavePicture(*doc));
  // Still only the helper's dialog: Save with a path writes without asking.
  EXPECT_EQ(script->FileDialogs().size(), 1u);
  // Unlike Save As, Save leaves the modified mark set.
  EXPECT_TRUE(doc->getmodified());
  auto back = Files::OpenTesselPictureFromFolderItem(Item("pic.tsf"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetCanvas()->Pixel(0, 0), kBlack);

  auto untitled = Document();  // no path: Save asks through Save As
  script->AnswerFileDialog(nullptr);
  EXPECT_FALSE(Files::SavePicture(*untitled));
  EXPECT_EQ(script->FileDialogs().size(), 2u);
  // The title shows the dialog was the Save As one.
  EXPECT_EQ(script->FileDialogs().back().Title, "Save Picture");
}

TEST_F(FilesOpenSave, AFailedSaveKeepsTheOldFileAndTheDocumentAsTheyWere) {
  auto doc = Document();
  SaveAs(*doc, "pic.tsf");
  const std::string before = folder.ReadFile("pic.tsf");
  doc->setresolution(40000);  // more than the file can hold
  doc->setmodified(true);
  EXPECT_FALSE(Files::SavePicture(*doc));
  // The failed write leaves the old file byte for byte.
  EXPECT_EQ(folder.ReadFile("pic.tsf"), before);

  script->AnswerFileDialog(Item("pic.tsf"));
  EXPECT_FALSE(Files::SaveAsPicture(*doc));
  EXPECT_EQ(folder.ReadFile("pic.tsf"), before);

  doc->setresolution(72);
  // The parent folder does not exist, so the write fails after the dialog.
  const auto nowhere = std::make_shared<FolderItem>(folder / "no-such-folder/other.tsf");
  script->AnswerFileDialog(nowhere);
  EXPECT_FALSE(Files::SaveAsPicture(*doc));
  EXPECT_EQ(app.savePictureDirectory->AbsolutePath(), folder / "no-such-folder");  // remembered all the same

  // None of the three failures changed the name, path or modified mark set by the first Save As.
  EXPECT_EQ(doc->getname(), "pic");
  EXPECT_EQ(doc->getpath()->AbsolutePath(), folder / "pic.tsf");
  EXPECT_TRUE(doc->getmodified());
  // Each failure shows exactly one OK-only message box.
  ASSERT_EQ(script->MessageBoxes().size(), 3u);
  for (const auto& box : script->MessageBoxes()) {
    EXPECT_EQ(box.request.text, "Unable to save file");
    EXPECT_EQ(box.request.buttons, kMsgBoxOK);
  }
}

TEST_F(FilesOpenSave, ExportHandsThePictureToTheExportDialog) {
  // A null picture asks no export dialog.
  Files::PictureExport(nullptr, 72);
  EXPECT_TRUE(script->ExportDialogs().empty());
  script->AnswerExportDialog(ExportChoice{Item("out.png"), "png"});
  Files::PictureExport(Solid(2, 2, kRed), 72);
  EXPECT_EQ(script->ExportDialogs().size(), 1u);
  auto written = Item("out.png")->OpenAsPicture();
  ASSERT_TRUE(written);
  // The exported file holds the 2 x 2 red picture.
  EXPECT_TRUE(AllOf(*written, 0, 0, 2, 2, kRed));
}

}  // namespace
}  // namespace tessel
