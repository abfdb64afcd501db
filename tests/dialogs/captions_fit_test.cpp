// Every caption of the six dialogs fits its control in the font it is shown in.
#include <memory>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/about_wd.h"
#include "dialogs/change_size_wd.h"
#include "dialogs/dialog_results.h"
#include "dialogs/gradient_transp_wd.h"
#include "dialogs/indicator.h"
#include "dialogs/new_picture_window.h"
#include "dialogs/two_color_chooser_window.h"
#include "document/tessel_picture.h"
#include "support/caption_fit.h"

namespace tessel::testing {
namespace {

class DialogCaptions : public AppTest {
 protected:
  DialogCaptions() {
    StartWithNoPicture();
    // The current-value labels show a picture of the usual size.
    app->AppendNewPicture(std::make_shared<TesselPicture>(640, 480, 72, "Untitled"));
  }
  ~DialogCaptions() override {
    CloseIfOpen<class TwoColorChooserWindow>();
    CloseIfOpen<class GradientTranspWd>();
    CloseIfOpen<class NewPictureWindow>();
    CloseIfOpen<class ChangeSizeWd>();
    CloseIfOpen<class Indicator>();
    CloseIfOpen<class AboutWd>();
    // Closing the two-colour dialog unanswered marks it cancelled; later tests in
    // this program expect the value the program starts with.
    Globals::shadedColorsWindowCancelled = false;
  }
};

TEST_F(DialogCaptions, EveryCaptionFitsItsControl) {
  const std::vector<std::pair<std::string, std::shared_ptr<Window>>> dialogs = {
      {"TwoColorChooserWindow", TwoColorChooserWindow()},
      {"GradientTranspWd", GradientTranspWd()},
      {"NewPictureWindow", NewPictureWindow()},
      {"ChangeSizeWd", ChangeSizeWd()},
      {"Indicator", Indicator()},
      {"AboutWd", AboutWd()},
  };
  for (const auto& [name, dialog] : dialogs) {
    for (const std::string& misfit : CaptionsThatDoNotFit(*dialog)) ADD_FAILURE() << name << ": " << misfit;
  }
}

// The coordinate window's rows are lower than their font: the comma between the two
// numbers keeps its tail, so it does not read as a decimal point.
TEST_F(DialogCaptions, ThePointsRowsShowTheirCommaWhole) {
  auto points = Indicator();
  for (auto* row : {points->UpCoords.get(), points->DownCoords.get(), points->SizeCoords.get()})
    row->SetText("188,124");
  EXPECT_TRUE(CaptionsThatDoNotFit(*points).empty());
}

}  // namespace
}  // namespace tessel::testing
