/*
 * Closes every small dialog window that currently exists, without building any that does not.
 */
#include "dialogs/dialog_windows.h"

#include "dialogs/about_wd.h"
#include "dialogs/change_size_wd.h"
#include "dialogs/gradient_transp_wd.h"
#include "dialogs/indicator.h"
#include "dialogs/new_picture_window.h"
#include "dialogs/two_color_chooser_window.h"

namespace tessel {
namespace {

// The comma fold runs one check per listed type, left to right, so the windows close in the order
// given.
template <class... W>
void CloseEach() {
  (
      [] {
        if (auto window = W::Existing()) window->CloseWindow();
      }(),
      ...);
}

}  // namespace

void CloseAllDialogs() {
  CloseEach<class TwoColorChooserWindow, class GradientTranspWd, class NewPictureWindow, class ChangeSizeWd,
            class Indicator, class AboutWd>();
}

}  // namespace tessel
