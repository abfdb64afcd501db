/*
 * Tests the transparency dialog. Its sliders run from 0 to 100, its boxes follow the sliders, Done
 * writes both values to Globals::transparencyStart and transparencyEnd, and Escape closes it
 * without writing. The fixture sets the globals to 33 and 44 so a test can tell whether the dialog
 * wrote them.
 */
#include <memory>

#include "dialog_fixture.h"
#include "dialogs/dialog_results.h"
#include "dialogs/gradient_transp_wd.h"
#include "platform/windows/slider.h"
#include "support/user_input.h"

namespace tessel::testing {
namespace {

class GradientTranspTest : public ::testing::Test {
 protected:
  GradientTranspTest() {
    Globals::transparencyStart = 33;
    Globals::transparencyEnd = 44;
  }
  ~GradientTranspTest() override { CloseIfOpen<class GradientTranspWd>(); }

  // Member initializers run before the constructor body, so this dialog is built before the
  // globals are set to 33 and 44. It opens at 0 and 100 whatever they hold.
  std::shared_ptr<class GradientTranspWd> dialog = GradientTranspWd();
};

TEST_F(GradientTranspTest, FormHoldsItsControlsAndOpensAtZeroAndHundred) {
  ExpectForm(dialog->Form(), {
                                 {"StartSlider", 20, 44, 100, 22, ""},
                                 {"EndSlider", 20, 76, 100, 22, ""},
                                 {"StaticText1", 200, 14, 100, 20, "Transparency"},
                                 {"StaticText2", 200, 42, 100, 20, "Start"},
                                 {"StaticText3", 200, 73, 100, 20, "End"},
                                 {"StartBox", 132, 42, 40, 20, "0"},
                                 {"EndBox", 132, 73, 40, 20, "100"},
                                 {"DoneBtn", 220, 140, 80, 20, "Done"},
                                 {"CancelBtn", 120, 140, 80, 20, "Cancel"},
                             });
  for (auto* s : {dialog->StartSlider.get(), dialog->EndSlider.get()}) {
    EXPECT_EQ(s->Minimum(), 0);
    EXPECT_EQ(s->Maximum(), 100);
    EXPECT_EQ(s->PageStep(), 20);
    EXPECT_TRUE(s->LiveScroll());
  }
  EXPECT_EQ(dialog->StartSlider->Value(), 0);
  EXPECT_EQ(dialog->EndSlider->Value(), 100);
  // Done is not the default button, so Return does not press it. Cancel is the button Escape
  // presses.
  EXPECT_FALSE(dialog->DoneBtn->Default());
  EXPECT_TRUE(dialog->CancelBtn->Cancel());

  // Done untouched stores 0 and 100 whatever was there before.
  dialog->DoneBtn_Action();
  EXPECT_EQ(Globals::transparencyStart, 0);
  EXPECT_EQ(Globals::transparencyEnd, 100);
}

TEST_F(GradientTranspTest, BoxesFollowTheSlidersAndDoneStoresThemAsChosen) {
  dialog->StartSlider->SetValue(80);
  // An end value below the start value is accepted and stored as chosen.
  dialog->EndSlider->SetValue(20);
  EXPECT_EQ(dialog->StartBox->Text(), "80");
  EXPECT_EQ(dialog->EndBox->Text(), "20");
  dialog->DoneBtn_Action();
  EXPECT_EQ(Globals::transparencyStart, 80);
  EXPECT_EQ(Globals::transparencyEnd, 20);
  // The next showing starts afresh.
  auto next = GradientTranspWd();
  EXPECT_NE(next, dialog);
  EXPECT_EQ(next->StartSlider->Value(), 0);
  EXPECT_EQ(next->StartBox->Text(), "0");
}

TEST_F(GradientTranspTest, EscapeCancelsWithoutWritingAndReturnDoesNothing) {
  Window document;
  ASSERT_TRUE(ShowAndWait(document));
  bool openAfterReturn = false;
  // The keys must arrive once ShowModalWithin's loop is running, because that call returns only
  // after Escape closes the dialog.
  RunSoon([&] {
    dialog->StartSlider->SetValue(70);
    TypeKeyIn(*dialog, '\r');
    // Visibility is read here because after Escape it would be false whatever Return had done.
    openAfterReturn = dialog->Visible();
    TypeKeyIn(*dialog, '\x1b');
  });
  dialog->ShowModalWithin(document);
  EXPECT_TRUE(openAfterReturn);
  EXPECT_TRUE(dialog->Closed());
  // The slider's move to 70 was never written.
  EXPECT_EQ(Globals::transparencyStart, 33);
  EXPECT_EQ(Globals::transparencyEnd, 44);
}

}  // namespace
}  // namespace tessel::testing
