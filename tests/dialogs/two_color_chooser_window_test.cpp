/*
 * Tests the sheet that chooses a gradient's start colour, end colour and number of cells. The
 * fixture resets the Globals the dialog reports into and installs a scripted responder for message
 * boxes, beeps and colour pickers before building the dialog. The accessor returns the same
 * instance until that one closes. Picks change only the sheet's rectangles. Done copies both
 * colours and the cell count into Globals and clears the cancelled flag, while Cancel or a
 * window-manager close only sets that flag.
 */
#include <memory>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/dialog_results.h"
#include "dialogs/two_color_chooser_window.h"
#include "platform/answers/modal.h"
#include "platform/windows/rectangle.h"
#include "support/user_input.h"

namespace tessel::testing {
namespace {

class TwoColorTest : public ::testing::Test {
 protected:
  // These start values differ from the rectangles' designer colours and give a cell count of 0, so
  // a test can tell whether Done wrote the globals.
  TwoColorTest() {
    Globals::gradientStartColor = RGB(200, 255, 255);
    Globals::gradientEndColor = RGB(0, 0, 0);
    Globals::gradientNumberOfCells = 0;
    Globals::shadedColorsWindowCancelled = false;
  }
  ~TwoColorTest() override { CloseIfOpen<class TwoColorChooserWindow>(); }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  // Members are built in declaration order, so the scope sits between script and dialog: the
  // dialog is made with the responder in place and destroyed before the scope removes it.
  ResponderScope scope{script};
  std::shared_ptr<class TwoColorChooserWindow> dialog = TwoColorChooserWindow();
};

TEST_F(TwoColorTest, FormHoldsItsControlsAndTheirDesignerValues) {
  ExpectForm(dialog->Form(), {
                                 {"StartColorRect", 20, 14, 50, 25, ""},
                                 {"EndColorRect", 20, 51, 50, 25, ""},
                                 {"StaticText1", 82, 19, 164, 20, "Start Color (Click to edit)"},
                                 {"StaticText2", 82, 56, 164, 20, "End Color (Click to edit)"},
                                 {"NumberRect", 20, 88, 50, 22, "100"},
                                 {"StaticText3", 82, 89, 164, 20, "Number of cells"},
                                 {"DoneBtn", 220, 140, 80, 20, "Done"},
                                 {"CancelBtn", 120, 140, 80, 20, "Cancel"},
                             });
  // The rectangles open with their designer colours, not the colours the fixture put in Globals,
  // so opening does not read the globals.
  EXPECT_EQ(dialog->StartColorRect->FillColor(), RGB(0, 0, 50));
  EXPECT_EQ(dialog->EndColorRect->FillColor(), RGB(220, 240, 255));
  EXPECT_TRUE(dialog->DoneBtn->Default());
  EXPECT_FALSE(dialog->CancelBtn->Cancel());
  EXPECT_EQ(dialog->Width(), 320);
  EXPECT_EQ(dialog->Height(), 180);
  EXPECT_EQ(dialog->FrameKind(), Window::Frame::Sheet);
  EXPECT_FALSE(dialog->CloseBox());
  EXPECT_EQ(TwoColorChooserWindow(), dialog);  // one instance while it lives
}

// One row per text typed into the cell-count field, with the message Done should show and the
// count it should write.
struct DoneCase {
  std::string text;
  std::string message;  // empty: accepted
  std::int32_t cells;
};

TEST_F(TwoColorTest, DoneTakesTwoToTheLimitCellsAndRefusesTheRest) {
  const DoneCase cases[] = {
      {"", "A number is required.", 0},
      {"abc", "A number is required.", 0},
      {"0", "The number of cells must be at least 2.", 0},
      {"1", "The number of cells must be at least 2.", 0},
      {"1.9", "The number of cells must be at least 2.", 0},
      {"-5", "The number of cells must be at least 2.", 0},
      {"2", "", 2},
      {"2.5", "", 2},
      {"37", "", 37},
      {"10000", "", 10000},
      {"10001", "The number of cells can be at most 10000.", 0},
      {"1e12", "The number of cells can be at most 10000.", 0},
  };
  // A fresh dialog and responder per case keep message-box and beep counts separate. The globals
  // are set to -1 and true first to prove a refused entry writes neither. Reading truncates: 1.9
  // is refused as below 2, 2.5 gives 2, and 1e12 is over 10000.
  for (const auto& c : cases) {
    auto d = TwoColorChooserWindow();
    auto local = std::make_shared<ScriptedResponder>();
    ResponderScope use(local);
    Globals::gradientNumberOfCells = -1;
    Globals::shadedColorsWindowCancelled = true;
    d->NumberRect->SetText(c.text);
    d->DoneBtn_Action();
    if (c.message.empty()) {
      EXPECT_TRUE(d->Closed()) << c.text;
      EXPECT_EQ(Globals::gradientNumberOfCells, c.cells) << c.text;
      EXPECT_FALSE(Globals::shadedColorsWindowCancelled) << c.text;
      EXPECT_EQ(local->Beeps(), 0) << c.text;
    } else {
      EXPECT_FALSE(d->Closed()) << c.text;
      ASSERT_EQ(local->MessageBoxes().size(), 1u) << c.text;
      EXPECT_EQ(local->MessageBoxes()[0].request.text, c.message);
      EXPECT_EQ(local->Beeps(), 1) << c.text;
      EXPECT_EQ(Globals::gradientNumberOfCells, -1) << c.text;
      EXPECT_TRUE(Globals::shadedColorsWindowCancelled) << c.text;
      // A refused entry leaves the sheet open, so it is closed here before the next case asks for
      // a new instance.
      d->CloseWindow();
    }
    EXPECT_NE(TwoColorChooserWindow(), d) << "rebuilt after closing";
  }
}

TEST_F(TwoColorTest, EqualColoursAreRefusedUntilOneIsPicked) {
  dialog->StartColorRect->SetFillColor(RGB(9, 9, 9));
  dialog->EndColorRect->SetFillColor(RGB(9, 9, 9));
  // With both rectangles at 9, 9, 9, Done refuses on colour whether or not the field is shown.
  dialog->NumberRect->SetVisible(false);
  dialog->DoneBtn_Action();
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "Please, choose two different colors.");
  EXPECT_FALSE(dialog->Closed());

  // The answer is queued before the click, so the picker opened on the end rectangle returns 1, 2,
  // 3 and the colours then differ.
  script->AnswerColorPicker(RGB(1, 2, 3));
  // MouseDown accepts the click; the picker itself opens on MouseUp, which a later test shows
  // works even without a MouseDown.
  EXPECT_TRUE(dialog->EndColorRect_MouseDown(3, 3));
  dialog->EndColorRect_MouseUp(-40, 90);  // where it is let go does not matter
  dialog->DoneBtn_Action();
  EXPECT_TRUE(dialog->Closed());
  EXPECT_EQ(Globals::gradientNumberOfCells, 100);  // the hidden field's own text
}

TEST_F(TwoColorTest, PicksChangeOnlyTheSheetUntilDoneHandsThemBack) {
  dialog->StartColorRect->SetFillColor(RGB(1, 1, 1));
  dialog->EndColorRect->SetFillColor(RGB(2, 2, 2));
  script->AnswerColorPicker(RGB(10, 20, 30));
  // Answers are consumed in order: the start picker gets 10, 20, 30, and the end picker is
  // dismissed, which leaves the end rectangle unchanged.
  script->AnswerColorPicker(std::nullopt);
  EXPECT_TRUE(dialog->StartColorRect_MouseDown(1, 1));
  dialog->StartColorRect_MouseUp(1, 1);
  dialog->EndColorRect_MouseUp(1, 1);
  // Each picker starts from its rectangle's colour.
  ASSERT_EQ(script->ColorPickers().size(), 2u);
  EXPECT_EQ(script->ColorPickers()[0], std::make_pair(std::string("Please select a start color..."), RGB(1, 1, 1)));
  EXPECT_EQ(script->ColorPickers()[1], std::make_pair(std::string("Please select an end color..."), RGB(2, 2, 2)));
  EXPECT_EQ(dialog->StartColorRect->FillColor(), RGB(10, 20, 30));
  EXPECT_EQ(dialog->EndColorRect->FillColor(), RGB(2, 2, 2));
  EXPECT_EQ(Globals::gradientStartColor, RGB(200, 255, 255));
  EXPECT_EQ(Globals::gradientEndColor, RGB(0, 0, 0));

  // Cancel hands nothing back but the flag.
  dialog->CancelBtn_Action();
  EXPECT_TRUE(dialog->Closed());
  EXPECT_TRUE(Globals::shadedColorsWindowCancelled);
  EXPECT_EQ(Globals::gradientStartColor, RGB(200, 255, 255));
  EXPECT_EQ(Globals::gradientEndColor, RGB(0, 0, 0));

  // Done hands back both rectangles' colours.
  auto next = TwoColorChooserWindow();
  // A new instance opens with the designer colour again, not the colour picked in the cancelled
  // one.
  EXPECT_EQ(next->StartColorRect->FillColor(), RGB(0, 0, 50));
  script->AnswerColorPicker(RGB(40, 50, 60));
  next->EndColorRect_MouseUp(1, 1);
  next->NumberRect->SetText("37");
  next->DoneBtn_Action();
  EXPECT_TRUE(next->Closed());
  EXPECT_FALSE(Globals::shadedColorsWindowCancelled);
  EXPECT_EQ(Globals::gradientStartColor, RGB(0, 0, 50));
  EXPECT_EQ(Globals::gradientEndColor, RGB(40, 50, 60));
  EXPECT_EQ(Globals::gradientNumberOfCells, 37);
}

TEST_F(TwoColorTest, ReturnPressesDoneAndEscapePressesNothing) {
  Window document;
  document.SetBounds(0, 0, 800, 600);
  // The parent window is shown first so the sheet has a visible window to open within.
  ASSERT_TRUE(ShowAndWait(document));
  bool stillOpenAfterEscape = false;
  // The keys are queued before ShowModalWithin because that call returns only once the sheet has
  // closed.
  RunSoon([&] {
    TypeKeyIn(*dialog, '\x1b');
    stillOpenAfterEscape = dialog->Visible();
    TypeKeyIn(*dialog, '\r');
  });
  // Set true so the test sees Done clear it; Done then takes the field's designer text of 100.
  Globals::shadedColorsWindowCancelled = true;
  dialog->ShowModalWithin(document);
  EXPECT_TRUE(stillOpenAfterEscape);
  EXPECT_TRUE(dialog->Closed());
  EXPECT_FALSE(Globals::shadedColorsWindowCancelled);
  EXPECT_EQ(Globals::gradientNumberOfCells, 100);
}

// The sheet has no close box, yet a window manager can close any window: that ends
// the dialog as Cancel does, whatever the last showing said.
TEST_F(TwoColorTest, AWindowManagerCloseCountsAsCancel) {
  Window document;
  document.SetBounds(0, 0, 800, 600);
  ASSERT_TRUE(ShowAndWait(document));
  RunSoon([&] { dialog->CloseWindow(); });       // the window system's close, not a button
  Globals::shadedColorsWindowCancelled = false;  // as the last Done left it
  dialog->ShowModalWithin(document);
  EXPECT_TRUE(dialog->Closed());
  EXPECT_TRUE(Globals::shadedColorsWindowCancelled);
  // The count stays at the fixture's 0, so a close writes no cell count.
  EXPECT_EQ(Globals::gradientNumberOfCells, 0);
}

}  // namespace
}  // namespace tessel::testing
