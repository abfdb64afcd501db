/*
 * Checks that CloseAllDialogs closes every open dialog, so Existing finds none and a held pointer
 * reports Closed, and that a second call with nothing open causes no failure.
 */
#include "dialogs/dialog_windows.h"
#include "dialog_fixture.h"
#include "dialogs/about_wd.h"
#include "dialogs/gradient_transp_wd.h"
#include "dialogs/two_color_chooser_window.h"

namespace tessel::testing {
namespace {

TEST(DialogWindows, NoneOutlivesCloseAllDialogs) {
  auto two = TwoColorChooserWindow();
  GradientTranspWd();
  AboutWd();
  ASSERT_TRUE(AboutWd::Existing());
  CloseAllDialogs();
  EXPECT_FALSE(TwoColorChooserWindow::Existing());
  EXPECT_FALSE(GradientTranspWd::Existing());
  EXPECT_FALSE(AboutWd::Existing());
  EXPECT_TRUE(two->Closed());
  CloseAllDialogs();  // nothing left to close
}

}  // namespace
}  // namespace tessel::testing
