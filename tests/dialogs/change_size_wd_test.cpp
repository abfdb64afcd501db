/*
 * Tests the Change Document Size sheet against an app holding one 8 x 6 picture at 72 dpi, red on
 * the left and blue on the right. OkWith fills the three entries and presses OK. Each test then
 * checks the app's picture list, the current picture, the document window's log, and the message
 * boxes and beeps recorded by a ScriptedResponder. Bad entries beep and keep the sheet open. A new
 * width or height makes a new Untitled picture scaled from the source, while the same size changes
 * only the resolution in place. Each way of running short of memory is told once, leaves
 * everything as it was, and lets the same OK succeed later.
 */
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/change_size_wd.h"
#include "document/files/document_cost.h"
#include "document/files/files_new_documents.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "platform/runtime/memory_budget.h"
#include "platform/runtime/want_of_memory.h"
#include "support/user_input.h"

namespace tessel::testing {
namespace {

// One open picture, 8 x 6 at 72 dpi: red on its left half, blue on its right.
class ChangeSizeTest : public AppTest {
 protected:
  ChangeSizeTest() {
    // The refusing window is put in place before the app starts, so a test can later make it turn
    // a new document away.
    window = refusing;
    StartWithNoPicture();
    auto p = Picture::New(8, 6);
    auto& g = p->GetGraphics();
    g.ForeColor = RGB(255, 0, 0);
    // FillRect takes left, top, width and height here, so columns 0 to 3 are red and columns 4 to
    // 7 are blue.
    g.FillRect(0, 0, 4, 6);
    g.ForeColor = RGB(0, 0, 255);
    g.FillRect(4, 0, 4, 6);
    source = Small("Source");
    source->SetBackgroundPicture(*p);
    app->AppendNewPicture(source);
    // Adding the source writes to the log. Clearing it leaves only the entries caused by the
    // sheet.
    window->log.clear();
  }
  ~ChangeSizeTest() override { CloseIfOpen<class ChangeSizeWd>(); }

  // A fresh sheet with these entries, OK pressed.
  std::shared_ptr<class ChangeSizeWd> OkWith(const std::string& w, const std::string& h, const std::string& r) {
    auto d = ChangeSizeWd();
    d->NewWidthText->SetText(w);
    d->NewHeightText->SetText(h);
    d->NewResText->SetText(r);
    // The action is called directly instead of through a click, so no run loop is needed.
    d->okbtn_Action();
    return d;
  }

  std::shared_ptr<WindowShortOfMemory> refusing = std::make_shared<WindowShortOfMemory>();
  std::shared_ptr<TesselPicture> source;
};

TEST_F(ChangeSizeTest, ShowsTheCurrentValuesAndEmptyEntries) {
  auto d = ChangeSizeWd();
  ExpectForm(d->Form(), {
                            {"StaticText1", 20, 14, 100, 20, "Current Width:"},
                            {"StaticText2", 20, 42, 100, 20, "Current Height:"},
                            {"StaticText3", 22, 92, 100, 20, "New Width:"},
                            {"StaticText4", 22, 120, 100, 20, "New Height:"},
                            {"CurrentWidthText", 146, 14, 60, 20, "8"},
                            {"CurrentHeightText", 146, 42, 60, 20, "6"},
                            {"NewWidthText", 134, 91, 80, 22, ""},
                            {"NewHeightText", 134, 119, 80, 22, ""},
                            {"okbtn", 145, 179, 69, 20, "OK"},
                            {"cancelbtn", 53, 179, 69, 20, "Cancel"},
                            {"StaticText5", 20, 67, 115, 20, "Current Resolution:"},
                            {"CurrentResText", 146, 67, 82, 20, "72"},
                            {"NewResText", 134, 146, 80, 22, "72"},
                            {"StaticText7", 22, 147, 100, 20, "New Resolution:"},
                        });
  EXPECT_EQ(d->NewWidthText->Text(), "");
  EXPECT_TRUE(d->okbtn->Default());
  EXPECT_EQ(d->Title(), "Change Document Size");
  EXPECT_EQ(d->FrameKind(), Window::Frame::Sheet);
}

TEST_F(ChangeSizeTest, EntriesThatAreNotPositiveNumbersBeepAndKeepTheSheet) {
  const struct {
    std::string w, h, r;
  } cases[] = {{"", "6", "72"},
               {"0", "6", "72"},
               {"-10", "6", "72"},
               {"12abc", "6", "72"},
               {"8", "abc", "72"},
               {"8", "6", ""},
               {"8", "6", "0"},
               {"4", "6", "-1"},
               // A document file cannot hold these resolutions.
               {"4", "6", "32768"},
               {"8", "6", "100000"}};
  for (const auto& c : cases) {
    // Each case gets its own responder, so the expected beep count is one per case and does not
    // add up across cases.
    auto local = std::make_shared<ScriptedResponder>();
    ResponderScope use(local);
    auto d = OkWith(c.w, c.h, c.r);
    EXPECT_FALSE(d->Closed()) << c.w << " " << c.h << " " << c.r;
    EXPECT_EQ(local->Beeps(), 1) << c.w << " " << c.h << " " << c.r;
    // Cancel closes the sheet that stayed open, so the next OkWith starts with a fresh one.
    d->cancelbtn_Action();
  }
  // No rejected entry made a picture or changed the source.
  EXPECT_EQ(app->thePictures.size(), 1u);
  EXPECT_EQ(source->getresolution(), 72);
}

TEST_F(ChangeSizeTest, ANewSizeMakesANewPictureAndLeavesTheCurrentOneAsItWas) {
  // The width 4 differs from the source's 8, so a new picture is made instead of the source being
  // changed.
  auto d = OkWith("4", "6", "300");
  EXPECT_TRUE(d->Closed());
  ASSERT_EQ(app->thePictures.size(), 2u);
  auto made = app->thePictures[1];
  EXPECT_EQ(app->currentPicture, 1);
  // The new picture is appended at index 1 and selected in the document window.
  EXPECT_EQ(window->log, (std::vector<std::string>{"NewPicture Untitled", "ItemClicked 1"}));
  EXPECT_EQ(made->getname(), "Untitled");
  EXPECT_EQ(made->getwidth(), 4);
  EXPECT_EQ(made->getresolution(), 300);
  // 4 pixels at 300 per inch gives 4/300, and the 6-pixel height gives 6/300.
  EXPECT_DOUBLE_EQ(made->horizontalSize, 4.0 / 300);
  EXPECT_DOUBLE_EQ(made->verticalSize, 6.0 / 300);
  // Squeezed to half its width: red then blue.
  auto image = made->GetPicture();
  EXPECT_EQ(image->Pixel(0, 3), RGB(255, 0, 0));
  EXPECT_EQ(image->Pixel(3, 3), RGB(0, 0, 255));
  EXPECT_EQ(source->getwidth(), 8);
  EXPECT_EQ(source->getresolution(), 72);
  EXPECT_FALSE(source->getmodified());
}

TEST_F(ChangeSizeTest, TheSameSizeChangesOnlyTheResolutionInPlace) {
  auto d = OkWith("8", "6", "300");
  EXPECT_TRUE(d->Closed());
  EXPECT_EQ(app->thePictures.size(), 1u);
  EXPECT_EQ(source->getresolution(), 300);
  EXPECT_DOUBLE_EQ(source->horizontalSize, 8.0 / 300);
  EXPECT_DOUBLE_EQ(source->verticalSize, 6.0 / 300);
  EXPECT_TRUE(source->getmodified()) << "the file holds the resolution";
  // No picture was made, so nothing was sent to the document window.
  EXPECT_TRUE(window->log.empty());

  // Same size and same resolution: nothing changes, the sheet closes.
  EXPECT_TRUE(OkWith("8", "6", "300")->Closed());
  EXPECT_EQ(app->thePictures.size(), 1u);
  EXPECT_EQ(source->getresolution(), 300);
}

TEST_F(ChangeSizeTest, ASizeBeyondThePictureLimitIsToldAndNothingIsMade) {
  // This asks for 4 x 10^18 pixels. Unlike bad entries, it closes the sheet and is told by a
  // message box, not a beep.
  auto d = OkWith("2000000000", "2000000000", "72");
  EXPECT_TRUE(d->Closed());
  EXPECT_EQ(app->thePictures.size(), 1u);
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "A picture of 2000000000 x 2000000000 pixels cannot be made.");
}

// Wherever a new size runs short of memory, the change is refused as one: the user is
// told once, no picture is made, and the sheet stays open with the entries as typed,
// to try a smaller size; with the memory back, the same OK makes the picture.
TEST_F(ChangeSizeTest, ANewSizeRefusedForWantOfMemoryIsToldAndKeepsTheSheetWithTheEntries) {
  app->Register();
  constexpr int kW = 40, kH = 30;
  // pixelsFail(n) returns a factory whose result makes pixel memory of n bytes run short for as
  // long as it is held. At 4 bytes a pixel, that is 40 x 30 x 4 = 4800 for the scaled picture and
  // 8 x 6 x 4 = 192 for the flattened source.
  const auto pixelsFail = [](std::size_t bytes) {
    return [bytes] { return std::shared_ptr<void>(std::make_shared<FailPixelMemory>(bytes)); };
  };
  // What runs short, for as long as what it gives lives.
  const struct {
    const char* where;
    std::function<std::shared_ptr<void>()> shortOfMemory;
  } cases[] = {
      {"the scaled picture", pixelsFail(std::size_t(kW) * kH * 4)},
      {"the flattened image of the current picture", pixelsFail(std::size_t(8) * 6 * 4)},
      {"the new document, weighed before it is made",
       [] { return std::shared_ptr<void>(std::make_shared<MemoryCap>(DocumentCost(kW, kH, 0) - 1)); }},
      {"the document window taking the new document in",
       [this] {
         // The window is set to refuse only the first document it is given, so the retry below is
         // accepted. The empty holder has nothing to release.
         refusing->refuse = WindowShortOfMemory::Refuse::First;
         return std::shared_ptr<void>();
       }},
  };
  // OK as the run loop hands a click to the program.
  const auto pressOk = [](class ChangeSizeWd& sheet) {
    RefusingWantOfMemory(
        [&] {
          sheet.okbtn_Action();
          return true;
        },
        false);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    auto local = std::make_shared<ScriptedResponder>();
    ResponderScope use(local);
    auto d = ChangeSizeWd();
    d->NewWidthText->SetText(std::to_string(kW));
    d->NewHeightText->SetText(std::to_string(kH));
    d->NewResText->SetText("300");
    {
      // The holder's scope ends right after the press, so the shortage is lifted before the checks
      // and the retry.
      const auto shortOfMemory = c.shortOfMemory();
      pressOk(*d);
    }
    EXPECT_FALSE(d->Closed());
    EXPECT_EQ(d->NewWidthText->Text(), std::to_string(kW));
    EXPECT_EQ(d->NewHeightText->Text(), std::to_string(kH));
    EXPECT_EQ(d->NewResText->Text(), "300");
    ASSERT_EQ(local->MessageBoxes().size(), 1u);
    EXPECT_EQ(local->MessageBoxes()[0].request.text, Files::kPictureInitializationFailed);
    // No beep, because the entries themselves were valid; only the memory was lacking.
    EXPECT_EQ(local->Beeps(), 0);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Source"}));
    EXPECT_EQ(app->currentPicture, 0);
    EXPECT_EQ(source->getresolution(), 72);
    EXPECT_FALSE(source->getmodified());
    ExpectThumbnailsInStep();

    // With the same entries and the memory back, OK now succeeds.
    pressOk(*d);
    EXPECT_TRUE(d->Closed());
    ASSERT_EQ(app->thePictures.size(), 2u);
    EXPECT_EQ(app->thePictures[1]->getwidth(), kW);
    EXPECT_EQ(app->thePictures[1]->getresolution(), 300);
    // Closing the new picture brings the app back to the source alone for the next case.
    app->CloseCurrentPicture();
  }
}

TEST_F(ChangeSizeTest, CancelChangesNothingAndTheNextSheetIsFresh) {
  auto d = ChangeSizeWd();
  d->NewWidthText->SetText("3");
  d->cancelbtn_Action();
  EXPECT_TRUE(d->Closed());
  EXPECT_EQ(app->thePictures.size(), 1u);
  auto next = ChangeSizeWd();
  EXPECT_NE(next, d);
  // The new sheet's width entry is empty again, and its resolution entry shows the picture's 72.
  EXPECT_EQ(next->NewWidthText->Text(), "");
  EXPECT_EQ(next->NewResText->Text(), "72");
}

}  // namespace
}  // namespace tessel::testing

namespace tessel::testing {
namespace {

TEST_F(ChangeSizeTest, EditChangeSizeShowsTheSheetWithinTheDocumentWindow) {
  // Routes the app's ChangeSizeWd accessor to the real sheet, so the menu action shows it.
  app->windows.ChangeSizeWd = [] { return std::shared_ptr<Window>(ChangeSizeWd()); };
  // The menu action returns only when the sheet closes, so the entries and Return are queued to
  // run once the sheet is showing.
  RunSoon([] {
    auto d = ChangeSizeWd::Existing();
    d->NewWidthText->SetText("16");
    d->NewHeightText->SetText("12");
    // Return presses OK, which is the default button.
    TypeKeyIn(*d, '\r');
  });
  app->_EditChangeSize_Action();
  ASSERT_EQ(app->thePictures.size(), 2u);
  EXPECT_EQ(app->thePictures[1]->getwidth(), 16);
  // Once the sheet has closed, no sheet is left behind.
  EXPECT_FALSE(ChangeSizeWd::Existing());
}

}  // namespace
}  // namespace tessel::testing
