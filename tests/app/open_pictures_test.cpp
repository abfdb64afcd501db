/*
 * Tests how the application object keeps its open pictures: appending, closing, and making new
 * pictures through the new-picture dialog, including the cases where memory runs out. Each test
 * starts from the fixture's `StartWithNoPicture` and drives `app`. It then checks `thePictures`
 * and `currentPicture`, what the fake window shows and logs, and that the thumbnail strip still
 * matches the list. The dialog, beeps and message boxes come from the fixture's `dialog` and
 * `script` fakes; answers are queued on them before the call that uses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "document/application_values.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::AppTest;
using testing::FakeNewPictureWindow;
using testing::WindowShortOfMemory;
using Button = FakeNewPictureWindow::Button;

// `App()` and `AppValues()` both reach the object the fixture holds in `app`, and its canvas
// window is the fake window.
TEST_F(AppTest, OneApplicationObjectIsWhatTheDocumentsRead) {
  EXPECT_EQ(App(), app.get());
  EXPECT_EQ(&AppValues(), static_cast<ApplicationValues*>(app.get()));
  EXPECT_EQ(AppValues().canvasWindow(), window->GetWindow());
  EXPECT_TRUE(app->thePictures.empty());
  EXPECT_EQ(app->CurrentPicture(), nullptr);

  // Destroying the application clears the global `App()` pointer, yet `AppValues()` still answers,
  // here with the default of 16 undos.
  app.reset();
  EXPECT_EQ(App(), nullptr);
  EXPECT_EQ(AppValues().numberOfUndos, 16);
}

TEST_F(AppTest, AnAddedPictureIsCurrentShownAndLastInTheStrip) {
  StartWithNoPicture();
  app->AppendNewPicture(Small("A", 8));
  app->AppendNewPicture(Small("B", 9));
  // Moving current back to 0 first shows that appending makes the new last index current, rather
  // than leaving current where it was.
  window->PictureControl()->SetCurrent(0);
  ASSERT_EQ(app->currentPicture, 0);

  app->AppendNewPicture(Small("C", 10));
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(app->currentPicture, 2);
  EXPECT_EQ(app->CurrentPicture()->getname(), "C");
  EXPECT_EQ(window->shown->getname(), "C");
  // The log shows the strip was told to click item 2, the new picture's index.
  EXPECT_EQ(window->log.back(), "ItemClicked 2");
  ExpectThumbnailsInStep();
  // The shown picture is what the new-picture dialog proposes next.
  EXPECT_EQ(app->lastPictureWidth, 10);
  // The height is 6 even though `Small` was given only the width 10; 72 is the resolution these
  // pictures carry.
  EXPECT_EQ(app->lastPictureHeight, 6);
  EXPECT_EQ(app->lastPictureResolution, 72);
}

TEST_F(AppTest, APictureFromAFileSetsTheOpenFolder) {
  testing::TempFolder dir;
  StartWithNoPicture();
  // A picture made in memory has no path, so it must leave this folder alone; only a picture read
  // from a file replaces it.
  auto before = std::make_shared<FolderItem>("/");
  app->openPictureDirectory = before;

  app->AppendNewPicture(Small("made"));
  EXPECT_EQ(app->openPictureDirectory, before);

  auto read = Small("read");
  read->setpath(std::make_shared<FolderItem>(dir / "cat.tsf"));
  app->AppendNewPicture(read);
  ASSERT_NE(app->openPictureDirectory, nullptr);
  // Compared by absolute path, because the stored `FolderItem` is a new object built from the
  // file's folder.
  EXPECT_EQ(app->openPictureDirectory->AbsolutePath(), FolderItem(dir.Path().string()).AbsolutePath());
}

// While `drawingToLayer` is set, append, close and create are each refused with a beep: the list,
// the log and the dialog stay untouched.
TEST_F(AppTest, NoPictureIsAddedOrClosedWhileAMaskLayerIsRecorded) {
  StartWithNoPicture();
  app->AppendNewPicture(Small("A"));
  // The window's drawing picture sits last, not current.
  app->thePictures.push_back(Small("drawing"));
  window->drawingToLayer = true;
  // Cleared so that only what the three refused calls log is checked.
  window->log.clear();

  app->AppendNewPicture(Small("B"));
  app->CloseCurrentPicture();
  app->CreateNewPicture();
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "drawing"}));
  EXPECT_EQ(app->currentPicture, 0);
  EXPECT_TRUE(window->log.empty());
  EXPECT_TRUE(dialog->shown.empty());
  // One beep for each of the three refused calls.
  EXPECT_EQ(script->Beeps(), 3);
}

TEST_F(AppTest, AnEmptyPictureIsNotAdded) {
  StartWithNoPicture();
  // A null picture is ignored: the list stays empty, current stays -1 and the window is not asked
  // to do anything.
  app->AppendNewPicture(nullptr);
  EXPECT_TRUE(app->thePictures.empty());
  EXPECT_EQ(app->currentPicture, -1);
  EXPECT_TRUE(window->log.empty());
}

// Closing the current picture: which stays open, which becomes current and what the
// window shows.
TEST_F(AppTest, ClosingTheCurrentPicture) {
  struct Case {
    int open;
    int current;
    std::vector<std::string> left;
    int newCurrent;
    std::string shown;  // empty: none
  };
  // Example `{3, 1, {"A", "C"}, 1, "C"}`: closing B at index 1 lets C slide into index 1 and
  // become current and shown. Closing the last one, `{3, 2, ...}`, moves current down to B at 1.
  // Closing the only picture leaves -1 and nothing shown.
  const std::vector<Case> cases = {
      {1, 0, {}, -1, ""},         {2, 1, {"A"}, 0, "A"},      {2, 0, {"B"}, 0, "B"},
      {3, 2, {"A", "B"}, 1, "B"}, {3, 1, {"A", "C"}, 1, "C"}, {3, 0, {"B", "C"}, 0, "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.open) + " open, closing " + std::to_string(c.current));
    // The list is cleared before the fixture restarts, and the strip is pointed again at the app's
    // icon list, so each case begins with nothing open.
    app->thePictures.clear();
    StartWithNoPicture();
    window->PictureControl()->SetList(app->thePictureIcons);
    const std::string names = "ABC";
    // The pictures are named A, B, C and are 8, 9 and 10 wide.
    for (int i = 0; i < c.open; ++i) app->AppendNewPicture(Small(names.substr(i, 1), 8 + i));
    window->PictureControl()->SetCurrent(c.current);
    ASSERT_EQ(app->currentPicture, c.current);
    window->log.clear();

    app->CloseCurrentPicture();
    EXPECT_EQ(OpenNames(), c.left);
    EXPECT_EQ(app->currentPicture, c.newCurrent);
    // A null `shown` counts as an empty name, matching the cases where nothing is left.
    EXPECT_EQ(window->shown ? window->shown->getname() : "", c.shown);
    EXPECT_EQ(window->log.back(), "CloseCurrentPicture");
    ExpectThumbnailsInStep();
  }
}

TEST_F(AppTest, ClosingWithNoPictureOpenDoesNothing) {
  StartWithNoPicture();
  app->AppendNewPicture(Small("A"));
  app->CloseCurrentPicture();
  window->log.clear();

  // A second close with nothing open must change nothing: no log entry, no icons and current still
  // -1.
  app->CloseCurrentPicture();
  EXPECT_TRUE(app->thePictures.empty());
  EXPECT_EQ(app->currentPicture, -1);
  EXPECT_EQ(app->thePictureIcons->getnumber(), 0);
  EXPECT_TRUE(window->log.empty());
}

TEST_F(AppTest, NewPictureOfTheConfirmedSize) {
  StartWithNoPicture();
  app->AppendNewPicture(Small("A", 12));
  // The queued answer is OK with 30 by 20 pixels at 150.
  dialog->AnswerOK(30, 20, 150);

  app->CreateNewPicture();
  // The proposal comes from picture A, which is 12 wide, 6 high and at 72.
  ASSERT_EQ(dialog->shown.size(), 1u);
  // It proposes the picture shown last, within the document window.
  EXPECT_EQ(dialog->shown[0].width, 12);
  EXPECT_EQ(dialog->shown[0].height, 6);
  EXPECT_EQ(dialog->shown[0].resolution, 72);
  EXPECT_EQ(dialog->shown[0].parent, window->GetWindow());

  ASSERT_EQ(OpenNames(), (std::vector<std::string>{"A", "Untitled"}));
  auto made = app->CurrentPicture();
  EXPECT_EQ(made->getwidth(), 30);
  EXPECT_EQ(made->getheight(), 20);
  EXPECT_EQ(made->getresolution(), 150);
  EXPECT_EQ(made->getpath(), nullptr);
  EXPECT_TRUE(app->lastPictureOk);
  ExpectThumbnailsInStep();
}

TEST_F(AppTest, NoNewPictureAfterCancelOrTheCloseBox) {
  StartWithNoPicture();
  app->AppendNewPicture(Small("A", 12));
  // An earlier OK must not make the close box count as one.
  dialog->AnswerOK(30, 20, 150);
  app->CreateNewPicture();
  const auto proposed = app->lastPictureWidth;

  for (Button press : {Button::Cancel, Button::CloseBox}) {
    dialog->press = press;
    // The width typed before Cancel or the close box must not become the next proposal.
    dialog->width = 99;
    app->CreateNewPicture();
    EXPECT_EQ(app->thePictures.size(), 2u);
    EXPECT_FALSE(app->lastPictureOk);
    EXPECT_EQ(app->lastPictureWidth, proposed);
  }
}

TEST_F(AppTest, ANewPictureTooLargeToMakeIsReportedAndNotAdded) {
  StartWithNoPicture();
  app->AppendNewPicture(Small("A"));
  dialog->AnswerOK(40, 30, 72);
  // 40 × 30 × 4 = 4800 matches the confirmed 40 by 30 picture at four bytes a pixel, so making it
  // fails.
  FailPixelMemory noMemory(40u * 30u * 4u);

  app->CreateNewPicture();
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "Picture initialization failed. It is advisable to save and quit");
  EXPECT_EQ(script->MessageBoxes()[0].request.buttons, 0);
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A"}));
  // Picture A stays alone and current after the failure is reported.
  EXPECT_EQ(app->currentPicture, 0);
}

// A picture the window cannot take in for want of memory leaves the open pictures
// again: the one before is current and shown, and each thumbnail stays its picture's.
TEST_F(AppTest, APictureTheWindowCannotTakeInLeavesTheOpenPicturesAsTheyWere) {
  // The refusing window replaces the fixture's window before `StartWithNoPicture`, so the app
  // takes it in from the start.
  const auto refusing = std::make_shared<WindowShortOfMemory>();
  window = refusing;
  StartWithNoPicture();
  app->AppendNewPicture(Small("A", 8));
  app->AppendNewPicture(Small("B", 9));
  window->PictureControl()->SetCurrent(0);
  testing::TempFolder dir;
  // Captured before the attempt, because C has a path and a successful append would replace this
  // folder.
  const auto folder = app->openPictureDirectory;
  for (const auto refuse : {WindowShortOfMemory::Refuse::First, WindowShortOfMemory::Refuse::Last}) {
    SCOPED_TRACE(refuse == WindowShortOfMemory::Refuse::First ? "refused first" : "refused last");
    refusing->refuse = refuse;
    auto read = Small("C", 10);
    read->setpath(std::make_shared<FolderItem>(dir / "c.tsl"));
    // Whether the window refuses at the first step or the last, `bad_alloc` reaches the caller. A
    // must still be current and shown, A's width of 8 is still proposed, and the folder is
    // unchanged.
    EXPECT_THROW(app->AppendNewPicture(read), std::bad_alloc);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(app->currentPicture, 0);
    EXPECT_EQ(window->shown->getname(), "A");
    EXPECT_EQ(app->lastPictureWidth, 8);
    EXPECT_EQ(app->openPictureDirectory, folder);
    ExpectThumbnailsInStep();
  }
  // With room, the same picture joins.
  app->AppendNewPicture(Small("C", 10));
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "B", "C"}));
  ExpectThumbnailsInStep();
}

}  // namespace
}  // namespace tessel
