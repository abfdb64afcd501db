// Every caption of the document window's form fits its control in the font it is
// shown in.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/caption_fit.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

TEST(CanvasWindowCaptions, EveryCaptionFitsItsControl) {
  auto w = std::make_shared<class CanvasWindow>();
  w->Layout();
  w->CreateControls();
  for (const std::string& misfit : testing::CaptionsThatDoNotFit(*w)) ADD_FAILURE() << misfit;
}

}  // namespace
}  // namespace tessel
