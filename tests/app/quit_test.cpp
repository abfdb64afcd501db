/*
 * Tests what quitting asks and decides. `Event_CancelClose` returns true to keep the program
 * running and false to let it quit. Queued Yes/No answers on `script` are used in order by the
 * prompts about modified pictures and modified material lists. Saves go to a temporary folder, and
 * a Yes that ends up writing nothing keeps the program open. `Event_UnhandledException` offers to
 * export the current picture before the program ends, whatever the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "support/app_fixture.h"
#include "support/image_density.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

// Asked when more than one picture is open, even if only one of them is modified.
constexpr const char* kSeveral =
    "Some of the pictures have been modified. Do you want to abort quitting and save changes?  Click 'Yes' to "
    "abort. Click 'No' to quit.";
// Asked when a single picture is open and modified.
constexpr const char* kCurrent =
    "Current picture has been modified. Do you want to save the picture? Click 'Yes' to save. Click 'No' to quit.";
// Asked after the pictures, when a material list that is read from files is modified.
constexpr const char* kLists =
    "Some Material Lists have been modified. Do you want to abort quitting and save them?  Click 'Yes' to abort "
    "and save them. Click 'No' to quit.";
// Asked by `Event_UnhandledException`, with no icon, unlike the quit prompts.
constexpr const char* kError =
    "I am sorry, but an unexpected error has ocurred and the application is about to shut down. Do you want to "
    "try and export your picture before this happens...?. Click 'Yes' to do export your picture, or click 'No' "
    "to exit without saving. My apologies.";

class QuitTest : public testing::AppTest {
 protected:
  QuitTest() {
    StartWithNoPicture();
    // Every list gets a fresh, unmodified list, so a prompt only appears for the marks a test
    // sets.
    for (auto* list : {&app->fileColors, &app->shapes, &app->textures, &app->fileTransparencies, &app->brushes,
                       &app->gradientColors, &app->flatTransparencies})
      *list = std::make_shared<mMaterialList>();
  }

  // The texts asked, each checked to be Yes/No with the stop icon and no title.
  std::vector<std::string> Asked() const {
    std::vector<std::string> texts;
    for (const auto& box : script->MessageBoxes()) {
      // Each box shown is checked here, so a test that calls `Asked` also checks the style of
      // every prompt.
      EXPECT_EQ(box.request.buttons, kMsgBoxYesNo);
      EXPECT_EQ(box.request.icon, kMsgBoxStopIcon);
      EXPECT_EQ(box.request.title, "");
      texts.push_back(box.request.text);
    }
    return texts;
  }

  std::shared_ptr<TesselPicture> Modified(const std::string& name) {
    auto p = Small(name);
    p->setmodified(true);
    return p;
  }

  testing::TempFolder dir;
};

TEST_F(QuitTest, NothingModifiedAsksNothing) {
  EXPECT_FALSE(app->Event_CancelClose());
  app->AppendNewPicture(Small("A"));
  // Generated lists and stored selections never count.
  app->brushes->setmodified(true);
  app->gradientColors->setmodified(true);
  app->flatTransparencies->setmodified(true);
  EXPECT_FALSE(app->Event_CancelClose());
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(QuitTest, EachMaterialListCounts) {
  for (auto* list : {&app->fileColors, &app->shapes, &app->textures, &app->fileTransparencies}) {
    (*list)->setmodified(true);
    script->AnswerMessageBox(kMsgBoxResultYes);
    EXPECT_TRUE(app->Event_CancelClose());
    script->AnswerMessageBox(kMsgBoxResultNo);
    EXPECT_FALSE(app->Event_CancelClose());
    (*list)->setmodified(false);
  }
  // Four lists each asked twice, once answered Yes and once No, gives eight identical prompts.
  EXPECT_EQ(Asked(), std::vector<std::string>(8, kLists));
}

TEST_F(QuitTest, OneModifiedPictureYesSavesThenTheListsAreAsked) {
  auto picture = Modified("A");
  picture->setpath(std::make_shared<FolderItem>(dir / "a.tsf"));
  app->AppendNewPicture(picture);
  app->textures->setmodified(true);
  // The first Yes saves the picture to a.tsf. The second Yes answers the list prompt and cancels
  // quitting.
  script->AnswerMessageBox(kMsgBoxResultYes);
  script->AnswerMessageBox(kMsgBoxResultYes);
  EXPECT_TRUE(app->Event_CancelClose());
  EXPECT_TRUE(FolderItem(dir / "a.tsf").Exists());
  EXPECT_EQ(Asked(), (std::vector<std::string>{kCurrent, kLists}));
}

TEST_F(QuitTest, OneModifiedPictureNoQuitsWithoutSaving) {
  auto picture = Modified("A");
  picture->setpath(std::make_shared<FolderItem>(dir / "a.tsf"));
  app->AppendNewPicture(picture);
  script->AnswerMessageBox(kMsgBoxResultNo);
  EXPECT_FALSE(app->Event_CancelClose());
  EXPECT_FALSE(FolderItem(dir / "a.tsf").Exists());
  EXPECT_EQ(Asked(), (std::vector<std::string>{kCurrent}));

  // With a picture saved through Save As: written, and quitting goes on.
  script->AnswerMessageBox(kMsgBoxResultYes);
  // Without a path, Yes goes through the Save As dialog, which is answered with b.tsf.
  app->CurrentPicture()->setpath(nullptr);
  script->AnswerFileDialog(std::make_shared<FolderItem>(dir / "b.tsf"));
  EXPECT_FALSE(app->Event_CancelClose());
  EXPECT_TRUE(FolderItem(dir / "b.tsf").Exists());
}

// Yes asked for the picture to be saved: when nothing was written, quitting would
// lose it, so the program stays.
TEST_F(QuitTest, YesThatWritesNothingCancelsQuitting) {
  app->AppendNewPicture(Modified("A"));
  script->AnswerMessageBox(kMsgBoxResultYes);
  // A cancelled Save As writes nothing, so quitting is cancelled.
  script->AnswerFileDialog(nullptr);
  EXPECT_TRUE(app->Event_CancelClose());

  // The folder does not exist, so writing fails, an error box follows and the picture stays marked
  // modified.
  app->CurrentPicture()->setpath(std::make_shared<FolderItem>(dir / "missing/a.tsf"));
  script->AnswerMessageBox(kMsgBoxResultYes);
  EXPECT_TRUE(app->Event_CancelClose());
  EXPECT_EQ(script->MessageBoxes().back().request.text, "Unable to save file");
  EXPECT_TRUE(app->CurrentPicture()->getmodified());
}

TEST_F(QuitTest, SeveralPicturesYesCancelsWithoutAskingAboutLists) {
  app->AppendNewPicture(Small("A"));
  app->AppendNewPicture(Modified("B"));
  app->fileColors->setmodified(true);
  // With several pictures Yes cancels at once, before the list prompt.
  script->AnswerMessageBox(kMsgBoxResultYes);
  EXPECT_TRUE(app->Event_CancelClose());
  EXPECT_EQ(Asked(), (std::vector<std::string>{kSeveral}));

  script->AnswerMessageBox(kMsgBoxResultNo);
  // No to the pictures leads to the list prompt, and No there quits; no file dialog opens on this
  // path.
  script->AnswerMessageBox(kMsgBoxResultNo);
  EXPECT_FALSE(app->Event_CancelClose());
  EXPECT_EQ(Asked(), (std::vector<std::string>{kSeveral, kSeveral, kLists}));
  EXPECT_TRUE(script->FileDialogs().empty());
}

TEST_F(QuitTest, TheRecordingPictureCountsAsOpen) {
  app->AppendNewPicture(Small("A"));
  // The drawing picture is a second entry in `thePictures`, so the several-pictures prompt is
  // used.
  app->thePictures.push_back(Modified("drawing"));
  window->drawingToLayer = true;
  script->AnswerMessageBox(kMsgBoxResultNo);
  EXPECT_FALSE(app->Event_CancelClose());
  EXPECT_EQ(Asked(), (std::vector<std::string>{kSeveral}));
}

TEST_F(QuitTest, QuitSequenceAsksTheApplication) {
  app->AppendNewPicture(Small("A"));
  app->fileColors->setmodified(true);
  // Yes to the list prompt cancels closing, so `TryQuit` reports that the program did not quit.
  script->AnswerMessageBox(kMsgBoxResultYes);
  EXPECT_FALSE(app->TryQuit());
}

TEST_F(QuitTest, UnhandledErrorOffersAnExportAndEnds) {
  app->AppendNewPicture(Small("A", 8));
  script->AnswerMessageBox(kMsgBoxResultYes);
  // Yes opens the export dialog, answered with a PNG file that is then read back at the picture's
  // width of 8.
  script->AnswerExportDialog(ExportChoice{std::make_shared<FolderItem>(dir / "rescued.png"), "png"});
  EXPECT_FALSE(app->Event_UnhandledException());
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, kError);
  EXPECT_EQ(script->MessageBoxes()[0].request.buttons, kMsgBoxYesNo);
  EXPECT_EQ(script->MessageBoxes()[0].request.icon, 0);
  auto rescued = FolderItem(dir / "rescued.png").OpenAsPicture();
  ASSERT_TRUE(rescued);
  EXPECT_EQ(rescued->Width(), 8);

  script->AnswerMessageBox(kMsgBoxResultNo);
  EXPECT_FALSE(app->Event_UnhandledException());
  app->CloseCurrentPicture();
  script->AnswerMessageBox(kMsgBoxResultYes);
  // No gives no export. With no picture open, Yes gives none either, so only the first export
  // dialog was shown.
  EXPECT_FALSE(app->Event_UnhandledException());
  EXPECT_EQ(script->ExportDialogs().size(), 1u);
}

// The error prompt closed without an answer still offers the export: the program
// ends either way.
TEST_F(QuitTest, AnErrorPromptClosedWithoutAnAnswerOffersTheExport) {
  app->AppendNewPicture(Small("A", 8));
  // The prompt is closed without Yes or No, and the export dialog is still shown and then
  // cancelled.
  script->DismissMessageBox();
  script->AnswerExportDialog(std::nullopt);
  EXPECT_FALSE(app->Event_UnhandledException());
  EXPECT_TRUE(script->MessageBoxes().at(0).dismissed);
  EXPECT_EQ(script->ExportDialogs().size(), 1u);
}

TEST_F(QuitTest, UnhandledErrorExportCarriesThePicturesResolution) {
  app->AppendNewPicture(std::make_shared<TesselPicture>(8, 6, 150, "A"));
  script->AnswerMessageBox(kMsgBoxResultYes);
  script->AnswerExportDialog(ExportChoice{std::make_shared<FolderItem>(dir / "rescued.jpg"), "jpeg"});
  app->Event_UnhandledException();
  // The picture's 150 resolution is stored in the exported JPEG as its density.
  EXPECT_EQ(testing::ReadStoredDensity(dir / "rescued.jpg"), (testing::StoredDensity{150, 150}));
}

}  // namespace
}  // namespace tessel
