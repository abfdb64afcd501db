#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/app.h"
#include "dialogs/dialog_results.h"
#include "dialogs/gradient_transp_wd.h"
#include "materials/m_material_list.h"
#include "platform/windows/slider.h"
#include "window/form/canvas_window.h"

// Transparency > Gradient Transparencies > Edit...: the gradient transparencies run
// between two grey levels, chosen in percent on the transparency sheet.

namespace tessel {
namespace {

// The grey of a level in percent, in whole numbers: 0, 50 and 100 give 0, 127, 255.
Color GreyOfPercent(std::int32_t percent) {
  const std::int32_t g = std::clamp(percent, 0, 100) * 255 / 100;
  return RGB(g, g, g);
}

}  // namespace

bool CanvasWindow::_GradientTransparenciesEdit_Action() {
  class App* app = App();
  if (!app) return false;
  const std::int32_t start = Globals::transparencyStart;
  const std::int32_t end = Globals::transparencyEnd;

  // The sheet opens on the levels in force, so Done without a move changes nothing.
  auto sheet = GradientTranspWd();
  sheet->StartSlider->SetValue(start);
  sheet->EndSlider->SetValue(end);
  sheet->ShowModalWithin(*this);

  // Only Done writes the levels.
  if (Globals::transparencyStart == start && Globals::transparencyEnd == end) return false;
  app->gradientTransparencies = App::Unmarked(App::MakeGradientMaterialList(GreyOfPercent(Globals::transparencyStart),
                                                                            GreyOfPercent(Globals::transparencyEnd)));
  ShowGradientTransparenciesAgain();
  return false;
}

}  // namespace tessel
