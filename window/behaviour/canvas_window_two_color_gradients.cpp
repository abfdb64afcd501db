#include <cstdint>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "dialogs/dialog_results.h"
#include "dialogs/two_color_chooser_window.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "window/form/canvas_window.h"

// The pair of gradient colours: the two small rectangles show it, and the shade sets
// and the gradient colour set are built from it. It changes through a click on a
// rectangle or through the two-colour sheet (Flat Colors > Edit..., Gradient
// Colors > Edit...), which opens on the pair the rectangles show.

namespace tessel {
namespace {

constexpr std::size_t kFirst = 0;
constexpr std::size_t kSecond = 1;

// Shows the two-colour sheet over parent on the pair (first, second), with the
// cell-count field or without. True when it was closed with Done; the answer is then
// in Globals. Any other way out counts as Cancel.
bool AskForTwoColors(Window& parent, Color first, Color second, bool withCells) {
  auto sheet = TwoColorChooserWindow();
  sheet->NumberRect->SetVisible(withCells);
  sheet->StaticText3->SetVisible(withCells);
  sheet->StartColorRect->SetFillColor(first);
  sheet->EndColorRect->SetFillColor(second);
  Globals::shadedColorsWindowCancelled = true;
  sheet->ShowModalWithin(parent);
  return !Globals::shadedColorsWindowCancelled;
}

}  // namespace

bool CanvasWindow::_FlatColorsMake_Action() {
  class App* app = App();
  if (!app) return false;
  const Color first = TwoColorSelector[kFirst]->FillColor();
  const Color second = TwoColorSelector[kSecond]->FillColor();
  if (!AskForTwoColors(*this, first, second, true)) return false;

  const Color start = Globals::gradientStartColor;
  const Color end = Globals::gradientEndColor;
  // Done always makes the set of the number asked for; the other sets follow only a
  // new pair.
  app->flatColors = App::Unmarked(App::MakeShadedColorList(start, end, Globals::gradientNumberOfCells));
  if (start != first || end != second) {
    ChangeGradientAndShadeColors(start, end);
    TwoColorSelector[kFirst]->SetFillColor(start);
    TwoColorSelector[kSecond]->SetFillColor(end);
  }
  mustShowTwoColors = true;
  ShowFlatColorsAgain();
  return false;
}

bool CanvasWindow::_GradientColorsEdit_Action() {
  const Color first = TwoColorSelector[kFirst]->FillColor();
  const Color second = TwoColorSelector[kSecond]->FillColor();
  if (!AskForTwoColors(*this, first, second, false)) return false;

  const Color start = Globals::gradientStartColor;
  const Color end = Globals::gradientEndColor;
  if (start == first && end == second) return false;
  ChangeGradientAndShadeColors(start, end);
  TwoColorSelector[kFirst]->SetFillColor(start);
  TwoColorSelector[kSecond]->SetFillColor(end);
  ShowGradientColorsAgain();
  return false;
}

// Taking the press brings its release to the same rectangle.
bool CanvasWindow::TwoColorSelector_MouseDown(std::int32_t, std::int32_t) { return true; }

void CanvasWindow::TwoColorSelector_MouseUp(std::int32_t, std::int32_t) {
  const std::int32_t index = RaisingIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= TwoColorSelector.size()) return;
  Rectangle& clicked = *TwoColorSelector[static_cast<std::size_t>(index)];
  Color picked = clicked.FillColor();
  if (!SelectColor(picked, "Please select a new color...")) return;
  clicked.SetFillColor(picked);
  const Color first = TwoColorSelector[kFirst]->FillColor();
  const Color second = TwoColorSelector[kSecond]->FillColor();
  Globals::gradientStartColor = first;
  Globals::gradientEndColor = second;
  TwoColorSelectorsClicked(first, second);
}

void CanvasWindow::TwoColorSelectorsClicked(Color first, Color second) {
  class App* app = App();
  if (!app) return;
  ChangeGradientAndShadeColors(first, second);
  if (mustShowTwoColors) {
    // The flat set follows the new pair in the rebuilt shade set of its size; a set
    // of any other size becomes the largest.
    const std::int32_t count = app->flatColors ? app->flatColors->getnumber() : 0;
    const ShadeSet* follows = &kShadeSets.back();
    for (const ShadeSet& set : kShadeSets)
      if (set.colours == count) follows = &set;
    app->flatColors = app->*follows->list;
  }
  const std::string source = colorType;
  if (source == ToolKeywords::kFlat || source == ToolKeywords::kGradient) ColorTypeClicked(source);
}

void CanvasWindow::ChangeGradientAndShadeColors(Color first, Color second) {
  class App* app = App();
  if (!app) return;
  // New lists, never changed in place: whatever still shows the old ones keeps them.
  app->MakeShadeSets(first, second);
  app->gradientColors = App::Unmarked(App::MakeGradientMaterialList(first, second));
}

}  // namespace tessel
