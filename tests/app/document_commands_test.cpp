/*
 * Tests the file commands New, Open, Save, Save As, Close and Export, and documents handed over
 * through Event_OpenDocument. The fixture points both the open and save folders at one temporary
 * folder; DocumentFile writes a real document through Files::SavePicture and ImageFile a plain 5
 * by 4 image, so the commands read files the program itself writes. Answers to the size dialog,
 * file dialogs and message boxes are queued before a command runs, and each test then reads back
 * which dialogs and boxes were shown, the beeps, the window's log and the open pictures' names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/files/files_open_save.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "support/app_fixture.h"
#include "support/image_density.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::TempFolder;

// The box Close shows before it closes a modified picture.
constexpr const char* kCloseModified =
    "This picture has been modified. Close it anyway? Changes will be lost... No undo for this action.";

class DocumentCommandsTest : public testing::AppTest {
 protected:
  DocumentCommandsTest() {
    StartWithNoPicture();
    // Open and Save start in the same folder, the test's own.
    app->openPictureDirectory = std::make_shared<FolderItem>(dir.Path().string());
    app->savePictureDirectory = app->openPictureDirectory;
  }

  // A handle for a name in the test folder; the file need not exist.
  std::shared_ptr<FolderItem> File(const std::string& name) { return std::make_shared<FolderItem>(dir / name); }

  // A document file named name holding a picture stored as stored, width wide.
  std::shared_ptr<FolderItem> DocumentFile(const std::string& name, const std::string& stored, int width) {
    // The stored name differs from the file name, so a test can tell which of the two an opened
    // picture is given.
    auto doc = Small(stored, width);
    doc->setpath(File(name));
    // EXPECT rather than ASSERT inside a helper: a failed save is recorded and the handle still
    // returned.
    EXPECT_TRUE(Files::SavePicture(*doc));
    return File(name);
  }

  // An image file, not a document, of 5 by 4 pixels.
  std::shared_ptr<FolderItem> ImageFile(const std::string& name) {
    auto p = Picture::New(5, 4);
    EXPECT_TRUE(p && File(name)->SaveAsPicture(*p));
    return File(name);
  }

  TempFolder dir;
};

// New takes its width, height and resolution from the dialog; Cancel adds nothing.
TEST_F(DocumentCommandsTest, NewAsksForTheSizeAndAddsThePicture) {
  dialog->AnswerOK(30, 20, 96);
  EXPECT_FALSE(app->_FileNew_Action());
  ASSERT_EQ(OpenNames(), (std::vector<std::string>{"Untitled"}));
  EXPECT_EQ(app->CurrentPicture()->getwidth(), 30);
  EXPECT_EQ(app->CurrentPicture()->getresolution(), 96);

  dialog->press = testing::FakeNewPictureWindow::Button::Cancel;
  app->_FileNew_Action();
  EXPECT_EQ(app->thePictures.size(), 1u);
}

// An opened document is named after its file without the extension, not after the name stored
// inside it.
TEST_F(DocumentCommandsTest, OpenedDocumentIsNamedAfterItsFileAndSavedBackIntoIt) {
  auto file = DocumentFile("cat.tsf", "stored name", 11);
  script->AnswerFileDialog(file);
  EXPECT_FALSE(app->_FileOpen_Action());
  ASSERT_EQ(script->FileDialogs().size(), 1u);
  EXPECT_EQ(script->FileDialogs()[0].Title, "Open Picture");
  EXPECT_EQ(script->FileDialogs()[0].Parent, window->GetWindow());

  ASSERT_EQ(OpenNames(), (std::vector<std::string>{"cat"}));
  auto opened = app->CurrentPicture();
  EXPECT_EQ(opened->getwidth(), 11);
  EXPECT_EQ(window->shown, opened);

  // Save writes back into the file it came from, with no dialog.
  opened->setmodified(true);
  // The file is removed first, so its presence afterwards proves Save wrote it.
  std::filesystem::remove(file->AbsolutePath());
  app->_FileSave_Action();
  // Still one dialog: Save asked for no file.
  EXPECT_EQ(script->FileDialogs().size(), 1u);
  EXPECT_TRUE(file->Exists());
  EXPECT_FALSE(opened->getmodified());
  EXPECT_EQ(window->log.back(), "SetWindowTitle");
}

// A cancelled dialog, then a file that holds no picture: nothing opens, and neither case shows a
// box or logs anything.
TEST_F(DocumentCommandsTest, CancelledOrUnreadableOpenChangesNothing) {
  auto notes = File("notes.txt");
  dir.WriteFile("notes.txt", "no picture here");
  // Answers are used in the order queued.
  script->AnswerFileDialog(nullptr);
  script->AnswerFileDialog(notes);
  app->_FileOpen_Action();
  app->_FileOpen_Action();
  EXPECT_TRUE(app->thePictures.empty());
  EXPECT_TRUE(script->MessageBoxes().empty());
  EXPECT_TRUE(window->log.empty());
}

// A handed-over document keeps its stored name, an image becomes "Untitled", and nullptr is
// ignored; none has a path and the open folder stays as it was.
TEST_F(DocumentCommandsTest, HandedOverDocumentsHaveNoPathSoSaveAsksForAFile) {
  auto before = app->openPictureDirectory;
  app->Event_OpenDocument(DocumentFile("kept.tsf", "stored name", 9));
  app->Event_OpenDocument(ImageFile("photo.png"));
  app->Event_OpenDocument(nullptr);
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"stored name", "Untitled"}));
  // The last picture added, at index 1, is current.
  EXPECT_EQ(app->currentPicture, 1);
  EXPECT_EQ(app->openPictureDirectory, before);
  for (const auto& p : app->thePictures) EXPECT_EQ(p->getpath(), nullptr);

  // Save of such a picture runs Save As.
  app->CurrentPicture()->setmodified(true);
  // With no path, Save runs Save As, suggesting the picture's name.
  script->AnswerFileDialog(File("saved.tsf"));
  app->_FileSave_Action();
  ASSERT_EQ(script->FileDialogs().size(), 1u);
  EXPECT_EQ(script->FileDialogs()[0].Title, "Save Picture");
  EXPECT_EQ(script->FileDialogs()[0].SuggestedFileName, "Untitled");
  // Renamed after the file it was saved into.
  EXPECT_EQ(app->CurrentPicture()->getname(), "saved");
  EXPECT_FALSE(app->CurrentPicture()->getmodified());
  EXPECT_TRUE(File("saved.tsf")->Exists());
}

// While a mask layer is being recorded, the handed-over file is refused with one beep.
TEST_F(DocumentCommandsTest, AHandedOverDocumentWaitsNotWhileAMaskLayerIsRecorded) {
  app->AppendNewPicture(Small("A"));
  window->drawingToLayer = true;
  app->Event_OpenDocument(ImageFile("photo.png"));
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(script->Beeps(), 1);
}

// Save and Save As that write nothing leave the picture marked modified.
TEST_F(DocumentCommandsTest, NothingWrittenLeavesThePictureModified) {
  app->AppendNewPicture(Small("A"));
  auto picture = app->CurrentPicture();
  picture->setmodified(true);

  // Cancelled Save As dialogs, through Save and through Save As.
  app->_FileSave_Action();
  // No file was answered, so these dialogs come back cancelled.
  app->_FileSaveAs_Action();
  EXPECT_TRUE(picture->getmodified());
  EXPECT_EQ(picture->getname(), "A");

  // A file that cannot be created.
  picture->setpath(std::make_shared<FolderItem>(dir / "missing/folder/a.tsf"));
  // The folders in this path do not exist, so the file cannot be created.
  app->_FileSave_Action();
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "Unable to save file");
  EXPECT_EQ(script->MessageBoxes()[0].request.buttons, kMsgBoxOK);
  EXPECT_EQ(script->MessageBoxes()[0].request.icon, 0);
  EXPECT_TRUE(picture->getmodified());
  // The title is refreshed either way.
  EXPECT_EQ(window->log.back(), "SetWindowTitle");
  // Quitting still asks about it.
  script->AnswerMessageBox(kMsgBoxResultNo);
  // Quitting shows a second box, the question about this still modified picture.
  EXPECT_FALSE(app->Event_CancelClose());
  EXPECT_EQ(script->MessageBoxes().size(), 2u);
}

// Save As writes the file, takes its name and path, and clears the modified mark.
TEST_F(DocumentCommandsTest, SaveAsWritesAndRenames) {
  app->AppendNewPicture(Small("A"));
  auto picture = app->CurrentPicture();
  picture->setmodified(true);
  script->AnswerFileDialog(File("b.tsf"));
  EXPECT_FALSE(app->_FileSaveAs_Action());
  EXPECT_EQ(picture->getname(), "b");
  EXPECT_EQ(picture->getpath()->AbsolutePath(), File("b.tsf")->AbsolutePath());
  EXPECT_FALSE(picture->getmodified());
  EXPECT_EQ(window->log.back(), "SetWindowTitle");
}

// Close acts on the current picture, the last opened: C, unmodified, closes without a box; B,
// modified, stays on Cancel and closes on OK.
TEST_F(DocumentCommandsTest, CloseAsksOnlyAboutAModifiedPicture) {
  app->AppendNewPicture(Small("A"));
  app->AppendNewPicture(Small("B"));
  app->AppendNewPicture(Small("C"));
  EXPECT_FALSE(app->_FileClose_Action());
  EXPECT_TRUE(script->MessageBoxes().empty());
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "B"}));

  app->CurrentPicture()->setmodified(true);
  script->AnswerMessageBox(kMsgBoxResultCancel);
  app->_FileClose_Action();
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "B"}));
  script->AnswerMessageBox(kMsgBoxResultOK);
  app->_FileClose_Action();
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A"}));

  ASSERT_EQ(script->MessageBoxes().size(), 2u);
  for (const auto& box : script->MessageBoxes()) {
    EXPECT_EQ(box.request.text, kCloseModified);
    EXPECT_EQ(box.request.buttons, kMsgBoxOKCancel);
    EXPECT_EQ(box.request.icon, kMsgBoxStopIcon);
    EXPECT_EQ(box.request.title, "");
  }
}

// Export writes the flattened 8 by 6 picture and leaves the picture's name, path and modified mark
// as they were.
TEST_F(DocumentCommandsTest, ExportWritesTheFlattenedPictureAndLeavesItAlone) {
  app->AppendNewPicture(Small("A", 8));
  auto picture = app->CurrentPicture();
  picture->setmodified(true);
  script->AnswerExportDialog(ExportChoice{File("out.png"), "png"});
  EXPECT_FALSE(app->_FileExport_Action());
  auto written = File("out.png")->OpenAsPicture();
  ASSERT_TRUE(written);
  EXPECT_EQ(written->Width(), 8);
  EXPECT_EQ(written->Height(), 6);
  EXPECT_EQ(picture->getname(), "A");
  EXPECT_EQ(picture->getpath(), nullptr);
  EXPECT_TRUE(picture->getmodified());
}

// Both PNG and JPEG must store 300 dpi across and down, read back from the written file.
TEST_F(DocumentCommandsTest, ExportedFileCarriesThePicturesResolution) {
  app->AppendNewPicture(std::make_shared<TesselPicture>(8, 6, 300, "A"));
  for (const char* format : {"png", "jpeg"}) {
    const std::string name = std::string("out.") + format;
    script->AnswerExportDialog(ExportChoice{File(name), format});
    app->_FileExport_Action();
    EXPECT_EQ(testing::ReadStoredDensity(dir / name), (testing::StoredDensity{300, 300})) << format;
  }
}

}  // namespace
}  // namespace tessel
