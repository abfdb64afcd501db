/*
 * Tests the new-picture dialog through the application fixture. Each test builds the real dialog
 * through the accessor the constructor installs, fills its three fields, and checks OK's enabled
 * state. It also checks what OK, Cancel, Return, Escape and the close box hand back to the
 * application. CreateNewPictureDoing queues a step, then enters the application's File > New path,
 * so the step runs while the dialog is showing inside that call. The fixture seeds 640 x 480 at 72
 * so a test can tell an untouched value from one OK wrote.
 */
#include <memory>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/new_picture_window.h"
#include "support/user_input.h"

namespace tessel::testing {
namespace {

// The application object with the real dialog behind its accessor.
class NewPictureTest : public AppTest {
 protected:
  // Seeds the remembered size and resolution, so the form opens showing 640, 480 and 72 and later
  // checks can detect whether OK overwrote them.
  NewPictureTest() {
    app->windows.NewPictureWindow = [] { return NewPictureWindow(); };
    app->lastPictureWidth = 640;
    app->lastPictureHeight = 480;
    app->lastPictureResolution = 72;
  }
  // Runs CloseIfOpen for the dialog type on teardown, so a dialog left open by a failing test does
  // not carry into the next.
  ~NewPictureTest() override { CloseIfOpen<class NewPictureWindow>(); }

  // Shows File > New, and once it is up, does step in it.
  void CreateNewPictureDoing(std::function<void(class NewPictureWindow&)> step) {
    StartWithNoPicture();
    // The step is queued before CreateNewPicture because the dialog is shown within that call; the
    // step finds the dialog through Existing rather than holding it.
    RunSoon([step] { step(*NewPictureWindow::Existing()); });
    app->CreateNewPicture();
  }
};

TEST_F(NewPictureTest, OpensWithTheApplicationsValuesAndTheWidthSelected) {
  auto d = NewPictureWindow();
  // Each row gives a control's name, left, top, width, height and text as laid out on opening.
  ExpectForm(d->Form(), {
                            {"campo(0)", 99, 45, 80, 22, "640"},
                            {"campo(1)", 99, 77, 80, 22, "480"},
                            {"campo(2)", 99, 111, 50, 19, "72"},
                            {"StaticText1", 19, 11, 104, 20, "New Picture"},
                            {"StaticText2", 20, 45, 39, 20, "Width"},
                            {"StaticText3", 20, 78, 39, 20, "Height"},
                            {"OKBtn", 193, 110, 71, 20, "OK"},
                            {"CancelBtn", 193, 78, 71, 20, "Cancel"},
                            {"UnitsMenu", 193, 48, 67, 20, "pixels"},
                            {"StaticText4", 20, 112, 60, 20, "Resolution"},
                            {"StaticText5", 161, 110, 20, 20, "dpi"},
                        });
  EXPECT_EQ(d->UnitsMenu->ListCount(), 3);
  EXPECT_EQ(d->UnitsMenu->List(1), "inches");
  EXPECT_EQ(d->UnitsMenu->List(2), "cm");
  EXPECT_EQ(d->StaticText1->TextColor(), RGB(93, 93, 93));
  EXPECT_EQ(d->StaticText1->TextSize(), 18);
  // The width field opens with its whole text selected, so typing replaces 640.
  EXPECT_EQ(d->campo[0]->SelectedText(), "640");
  EXPECT_TRUE(d->OKBtn->Enabled());
  EXPECT_TRUE(d->OKBtn->Default());
  // Cancel is not the cancel button, which is why Escape closes nothing in a later test.
  EXPECT_FALSE(d->CancelBtn->Cancel());
  EXPECT_TRUE(d->CloseBox());
  EXPECT_EQ(d->Width(), 280);
}

TEST_F(NewPictureTest, OkIsEnabledOnlyWhileTheSizeAndResolutionAreUsable) {
  auto d = NewPictureWindow();
  const struct {
    std::string width, height, resolution;
    bool enabled;
  } cases[] = {
      {"", "480", "72", false},
      {"0", "480", "72", false},
      {"-3", "480", "72", false},
      {"abc", "480", "72", false},
      {"1", "480", "72", true},
      {"640", "0.5", "72", false},
      {"640", "480", "", true},
      {"12abc", "3", "x", true},
      // A resolution a document file cannot hold is refused like a bad size; one
      // that reads 0 becomes 72.
      {"640", "480", "-9", false},
      {"640", "480", "0", true},
      {"640", "480", "32767", true},
      {"640", "480", "32768", false},
      {"640", "480", "1e9", false},
  };
  // One dialog is reused and OK follows the three texts after each set. For example, 12abc by 3 at
  // x is enabled, so a size is read from its leading number and an unreadable resolution is
  // accepted, while 32768 and 1e9 are beyond 32767, the largest a document file stores.
  for (const auto& c : cases) {
    d->campo[0]->SetText(c.width);
    d->campo[1]->SetText(c.height);
    d->campo[2]->SetText(c.resolution);
    EXPECT_EQ(d->OKBtn->Enabled(), c.enabled) << c.width << " x " << c.height << " @ " << c.resolution;
  }
}

TEST_F(NewPictureTest, OkHandsTheEntriesToTheApplication) {
  const struct {
    std::string resolution;
    std::int32_t expected;
  } cases[] = {{"0", 72}, {"", 72}, {"abc", 72}, {"300", 300}, {"96.9", 96}, {"32767", 32767}};
  // A fresh dialog per case because OK closes it. Resolutions of 0, blank and abc all arrive as
  // 72, and 96.9 arrives as 96, truncated rather than rounded.
  for (const auto& c : cases) {
    auto d = NewPictureWindow();
    d->campo[0]->SetText("800");
    d->campo[1]->SetText("600");
    d->campo[2]->SetText(c.resolution);
    d->OKBtn_Action();
    EXPECT_TRUE(d->Closed());
    // OK marks the dialog as accepted on the application as well as copying the three values.
    EXPECT_TRUE(app->lastPictureOk);
    EXPECT_EQ(app->lastPictureWidth, 800);
    EXPECT_EQ(app->lastPictureHeight, 600);
    EXPECT_EQ(app->lastPictureResolution, c.expected) << c.resolution;
  }
}

TEST_F(NewPictureTest, TheUnitChangesNothing) {
  auto d = NewPictureWindow();
  // Picking inches sets theUnit, yet a width of 8 still arrives as 8, and a new dialog opens back
  // on pixels, so the choice is neither applied nor remembered.
  d->UnitsMenu->SetListIndex(1);
  EXPECT_EQ(d->theUnit, "inches");
  d->campo[0]->SetText("8");
  d->OKBtn_Action();
  EXPECT_EQ(app->lastPictureWidth, 8);
  EXPECT_EQ(NewPictureWindow()->UnitsMenu->Text(), "pixels");  // a fresh one
}

TEST_F(NewPictureTest, FileNewMakesThePictureOnReturn) {
  CreateNewPictureDoing([](class NewPictureWindow& d) {
    d.campo[0]->SetText("12");
    d.campo[1]->SetText("9");
    // Return acts as the default OK button; the picture is made under the name Untitled.
    TypeKeyIn(d, '\r');
  });
  ASSERT_EQ(app->thePictures.size(), 1u);
  EXPECT_EQ(app->thePictures[0]->getwidth(), 12);
  EXPECT_EQ(app->thePictures[0]->getheight(), 9);
  EXPECT_EQ(app->thePictures[0]->getname(), "Untitled");
  EXPECT_EQ(dialog->shown.size(), 0u);  // the stand-in dialog was never asked
}

TEST_F(NewPictureTest, CancelTheCloseBoxAndReturnWithOkDisabledMakeNoPicture) {
  const std::function<void(class NewPictureWindow&)> ways[] = {
      [](class NewPictureWindow& d) { d.CancelBtn->Push(); },
      [](class NewPictureWindow& d) { d.CloseWindow(); },
      [](class NewPictureWindow& d) {
        d.campo[1]->SetText("");
        TypeKeyIn(d, '\r');  // does nothing while OK is disabled
        EXPECT_FALSE(d.Closed());
        TypeKeyIn(d, '\x1b');  // nor does Escape
        EXPECT_FALSE(d.Closed());
        // With Return and Escape both ignored, only the close box ends this dialog.
        d.CloseWindow();
      },
  };
  // Each way starts with lastPictureOk set, so the test sees the dialog clear it, and a width
  // still at 640 shows nothing was handed back.
  for (const auto& way : ways) {
    app->SetLastPictureOk(true);  // an earlier OK
    CreateNewPictureDoing(way);
    EXPECT_FALSE(app->lastPictureOk);
    EXPECT_TRUE(app->thePictures.empty());
    EXPECT_EQ(app->lastPictureWidth, 640);
  }
}

TEST_F(NewPictureTest, HoldingPWhileAKeyReachesTheWindowCancels) {
  CreateNewPictureDoing([](class NewPictureWindow& d) {
    // Holding the letter p while Return reaches the window ends the dialog as Cancel does, so no
    // picture is made.
    HoldLetter('p', true);
    TypeKeyIn(d, '\r');
    HoldLetter('p', false);
  });
  EXPECT_FALSE(app->lastPictureOk);
  EXPECT_TRUE(app->thePictures.empty());
}

TEST_F(NewPictureTest, APictureTooLargeIsToldAndNotAdded) {
  CreateNewPictureDoing([](class NewPictureWindow& d) {
    d.campo[0]->SetText("2000000000");
    d.campo[1]->SetText("2000000000");
    // The dialog accepts 2000000000 by 2000000000 as a usable size; the failure comes when the
    // picture is made, reported in one message box with no picture added.
    d.OKBtn->Push();
  });
  EXPECT_TRUE(app->thePictures.empty());
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "Picture initialization failed. It is advisable to save and quit");
}

}  // namespace
}  // namespace tessel::testing
