#include <memory>

#include "app/app.h"
#include "materials/m_material_list.h"
#include "window/form/canvas_window.h"

// Colors > Flat Colors: the eight prebuilt sets. The flat source shows the very list
// the application keeps, so each set comes back with the item last current in it.
// The shade sets run between the two gradient colours, whose rectangles then show
// beside the flat strip.

namespace tessel {

void CanvasWindow::ChooseFlatColors(std::shared_ptr<mMaterialList> App::*set, bool showsTwoColors) {
  class App* app = App();
  if (!app || !(app->*set)) return;
  app->flatColors = app->*set;
  mustShowTwoColors = showsTwoColors;
  ShowFlatColorsAgain();
}

bool CanvasWindow::_FlatColorsx10Spectrum_Action() {
  ChooseFlatColors(&App::oneHundredSpectrumColors, false);
  return false;
}

bool CanvasWindow::_FlatColorsx16Spectrum_Action() {
  ChooseFlatColors(&App::twoHundredSpectrumColors, false);
  return false;
}

bool CanvasWindow::_FlatColorsGraysSmall_Action() {
  ChooseFlatColors(&App::oneHundredGrays, false);
  return false;
}

bool CanvasWindow::_FlatColorsGraysBig_Action() {
  ChooseFlatColors(&App::twoHundredGrays, false);
  return false;
}

bool CanvasWindow::_FlatColorsShadesMicro_Action() {
  ChooseFlatColors(&App::twentyfiveShades, true);
  return false;
}

bool CanvasWindow::_FlatColorsShadesMini_Action() {
  ChooseFlatColors(&App::fiftyShades, true);
  return false;
}

bool CanvasWindow::_FlatColorsShadesSmall_Action() {
  ChooseFlatColors(&App::oneHundredShades, true);
  return false;
}

bool CanvasWindow::_FlatColorsShadesBig_Action() {
  ChooseFlatColors(&App::twoHundredShades, true);
  return false;
}

}  // namespace tessel
